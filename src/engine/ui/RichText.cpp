#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

#include "engine/ui/UiColor.h"

namespace engine {

namespace {

struct Style {
    glm::vec4 color;
    float size;
    bool bold;
    bool italic;
};

// What one tag does to the style stack.
struct Tag {
    std::string name;  // "color", "size", "b", "i"
    bool closing = false;
    Style applied{};  // the style an opening tag switches to
};

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<float> parseNumber(std::string_view text) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0.0f) return std::nullopt;
    return value;
}

// Reads the tag body between '<' and '>' against the current style.
std::optional<Tag> readTag(std::string_view body, const Style& current) {
    Tag tag;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        tag.name = std::string(body.substr(1));
        if (tag.name == "color" || tag.name == "size" || tag.name == "b" || tag.name == "i")
            return tag;
        return std::nullopt;
    }
    tag.applied = current;
    if (body == "b" || body == "i") {
        tag.name = std::string(body);
        (body == "b" ? tag.applied.bold : tag.applied.italic) = true;
        return tag;
    }
    auto equals = body.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    tag.name = std::string(body.substr(0, equals));
    std::string_view value = unquote(body.substr(equals + 1));
    if (tag.name == "color") {
        auto color = parseUiColor(value);
        if (!color) return std::nullopt;
        tag.applied.color = *color;
        return tag;
    }
    if (tag.name == "size") {
        auto size = parseNumber(value);
        if (!size) return std::nullopt;
        tag.applied.size = *size;
        return tag;
    }
    return std::nullopt;
}

void append(std::vector<TextRun>& runs, std::string_view text, const Style& style) {
    if (text.empty()) return;
    TextRun run{std::string(text), style.color, style.size, style.bold, style.italic};
    if (!runs.empty()) {
        TextRun& last = runs.back();
        if (last.color == run.color && last.size == run.size && last.bold == run.bold &&
            last.italic == run.italic) {
            last.text += run.text;
            return;
        }
    }
    runs.push_back(std::move(run));
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, glm::vec4 baseColor, float baseSize) {
    std::vector<TextRun> runs;
    // Each open tag remembers its name and the style it replaced.
    std::vector<std::pair<std::string, Style>> open;
    Style style{baseColor, baseSize, false, false};
    std::string pending;

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            auto close = text.find('>', i + 1);
            std::optional<Tag> tag;
            if (close != std::string_view::npos)
                tag = readTag(text.substr(i + 1, close - i - 1), style);
            if (tag && tag->closing) {
                // Find the innermost open tag of this kind; with none, keep it as text.
                auto it = open.rbegin();
                while (it != open.rend() && it->first != tag->name)
                    ++it;
                if (it == open.rend())
                    tag.reset();
                else {
                    append(runs, pending, style);
                    pending.clear();
                    style = it->second;
                    open.erase(std::next(it).base(), open.end());
                }
            } else if (tag) {
                append(runs, pending, style);
                pending.clear();
                open.emplace_back(tag->name, style);
                style = tag->applied;
            }
            if (tag) {
                i = close + 1;
                continue;
            }
        }
        pending += text[i];
        ++i;
    }
    append(runs, pending, style);
    return runs;
}

std::string plainText(const std::vector<TextRun>& runs) {
    std::string out;
    for (auto& run : runs)
        out += run.text;
    return out;
}

}  // namespace engine
