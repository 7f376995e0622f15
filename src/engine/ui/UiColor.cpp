#include "engine/ui/UiColor.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The colour names rich texts commonly use.
constexpr std::array<std::pair<std::string_view, unsigned>, 22> NamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},     {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},   {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},     {"grey", 0x808080ff},
    {"gray", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},    {"navy", 0x000080ff},
    {"olive", 0x808000ff},   {"orange", 0xffa500ff},    {"purple", 0x800080ff},
    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},    {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
}};

glm::vec4 fromRgba(unsigned rgba) {
    return glm::vec4((rgba >> 24) & 0xff, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff) /
           255.0f;
}

}  // namespace

std::optional<glm::vec4> parseUiColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower;
        for (char c : text)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (auto& [name, rgba] : NamedColors)
            if (name == lower) return fromRgba(rgba);
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    for (char c : hex)
        if (hexDigit(c) < 0) return std::nullopt;
    unsigned rgba = 0;
    if (hex.size() == 3) {
        // "#f80" doubles each digit: #ff8800.
        for (char c : hex)
            rgba = (rgba << 8) | (hexDigit(c) * 17);
        rgba = (rgba << 8) | 0xff;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (char c : hex)
            rgba = (rgba << 4) | hexDigit(c);
        if (hex.size() == 6) rgba = (rgba << 8) | 0xff;
    } else {
        return std::nullopt;
    }
    return fromRgba(rgba);
}

}  // namespace engine
