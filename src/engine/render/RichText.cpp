/*
 * Turns tagged label text into runs of one colour and size in a single left-to-right scan. Plain
 * characters collect in a pending string, which is closed into a run whenever an understood tag
 * changes the style. Colour and size each have their own stack with the caller's value at the
 * bottom, so the two kinds of tag may overlap without nesting properly.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {

namespace {

// Names must be stored in lower case, because parseColour lowers its input before comparing for
// equality.
struct NamedColour {
    std::string_view name;
    glm::vec4 colour;
};

// The names labels use, with the values text tags commonly give them.
constexpr NamedColour Names[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
};

// Reads exactly two characters without checking the length, so the caller must supply both.
// Parsing has to reach the end: "4G" stops after the 4 and is refused.
std::optional<int> hexByte(std::string_view two) {
    int value = 0;
    auto [end, error] = std::from_chars(two.data(), two.data() + 2, value, 16);
    if (error != std::errc() || end != two.data() + 2) return std::nullopt;
    return value;
}

std::string lower(std::string_view text) {
    std::string result(text);
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which bytes above 127 can be in a plain char.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The number must fill the whole text, so "40px" is refused, as are zero and negative sizes.
std::optional<float> parseSize(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<glm::vec4> RichText::parseColour(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        std::string_view digits = text.substr(1);
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        // Alpha starts at 1 and is replaced only by a fourth pair of digits: "#FF8000" gives about
        // (1, 0.502, 0, 1).
        glm::vec4 colour{1.0f};
        for (size_t i = 0; i * 2 < digits.size(); ++i) {
            auto byte = hexByte(digits.substr(i * 2, 2));
            if (!byte) return std::nullopt;
            colour[static_cast<int>(i)] = static_cast<float>(*byte) / 255.0f;
        }
        return colour;
    }
    std::string name = lower(text);
    for (const NamedColour& named : Names)
        if (named.name == name) return named.colour;
    return std::nullopt;
}

std::vector<TextRun> RichText::parse(std::string_view text, glm::vec4 colour, float size) {
    std::vector<glm::vec4> colours{colour};
    std::vector<float> sizes{size};
    std::vector<TextRun> runs;
    std::string pending;

    // Text of the current style goes into `pending`; a style change closes it.
    auto flush = [&]() {
        // Nothing pending means no run, so a tag pair with no text between leaves no empty entry.
        if (pending.empty()) return;
        TextRun run{std::move(pending), colours.back(), sizes.back()};
        // A moved-from string has no guaranteed content, so it is emptied before more text is
        // added.
        pending.clear();
        // Equal neighbours are joined: "a<color=red></color>b" flushes "a" and then "b" in the
        // same style, giving the single run "ab".
        if (!runs.empty() && runs.back().colour == run.colour && runs.back().size == run.size)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
    };

    size_t at = 0;
    while (at < text.size()) {
        // A '<' with no '>' anywhere after it is ordinary text.
        size_t close = text[at] == '<' ? text.find('>', at) : std::string_view::npos;
        if (close == std::string_view::npos) {
            pending += text[at++];
            continue;
        }
        std::string_view tag = text.substr(at + 1, close - at - 1);
        std::string name = lower(tag.substr(0, tag.find('=')));
        std::string_view value =
            tag.find('=') == std::string_view::npos ? "" : tag.substr(tag.find('=') + 1);
        // At least two characters are required, so a lone quote is not taken as both its own
        // opening and closing mark.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);

        bool understood = true;
        if (name == "color" && !value.empty()) {
            if (auto parsed = RichText::parseColour(value)) {
                flush();
                colours.push_back(*parsed);
            } else {
                understood = false;
            }
        } else if (name == "size" && !value.empty()) {
            if (auto parsed = parseSize(value)) {
                flush();
                sizes.push_back(*parsed);
            } else {
                understood = false;
            }
        } else if (name == "/color" && colours.size() > 1) {
            // The flush comes before the pop because it reads the top of the stack for the text
            // just ended. The size check above keeps the caller's colour in place.
            flush();
            colours.pop_back();
        } else if (name == "/size" && sizes.size() > 1) {
            flush();
            sizes.pop_back();
        } else {
            understood = false;
        }
        if (understood) {
            at = close + 1;
        } else {
            // Only the '<' is kept as text and scanning resumes right after it, so in
            // "<<color=red>x" the second '<' still opens a working tag.
            pending += text[at++];
        }
    }
    flush();
    return runs;
}

}  // namespace engine
