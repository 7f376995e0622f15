#include "services/QueryParameters.h"

#include <vector>

namespace game {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent escapes decoded; control characters (a link's text is no place
// for line breaks or zero bytes) left out.
std::string decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            c = static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        }
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        out += c;
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::map<std::string, std::string> ParseQueryParameters(std::string_view url) {
    std::map<std::string, std::string> parameters;
    if (url.size() > MaxLinkLength) return parameters;
    std::size_t question = url.find('?');
    if (question == std::string_view::npos) return parameters;
    std::string_view query = url.substr(question);
    query = query.substr(0, query.find('#'));
    while (!query.empty() && query.front() == '?')
        query.remove_prefix(1);

    for (std::string_view part : split(query, "&;")) {
        std::vector<std::string_view> pieces = split(part, "=");
        if (pieces.empty()) continue;
        std::string key = decoded(pieces[0]);
        if (key.empty()) continue;
        std::string value;
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (i > 1) value += '=';
            value += decoded(pieces[i]);
        }
        auto [entry, added] = parameters.emplace(key, value);
        if (!added) entry->second += "," + value;
    }
    return parameters;
}

}  // namespace game
