#include "data/Translations.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace game {

namespace {

std::string currentCode = "en";
std::unordered_map<std::string, std::string> shownCache;

// Line breaks a screen put in to wrap a text do not change which text it is.
std::string flattened(const std::string& text) {
    std::string flat = text;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    return flat;
}

// The placeholders of a key and the literal pieces around them.
struct Pattern {
    std::vector<std::string> pieces;  // one more than holes
    std::vector<char> holes;          // 'n' or 's'
};

Pattern patternOf(const std::string& key) {
    Pattern p;
    p.pieces.emplace_back();
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '{' && i + 2 < key.size() && key[i + 2] == '}' &&
            (key[i + 1] == 'n' || key[i + 1] == 's')) {
            p.holes.push_back(key[i + 1]);
            p.pieces.emplace_back();
            i += 2;
        } else {
            p.pieces.back() += key[i];
        }
    }
    return p;
}

bool isWhole(const std::string& text) {
    if (text.empty()) return false;
    size_t start = text[0] == '-' ? 1 : 0;
    return start < text.size() && std::all_of(text.begin() + start, text.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
}

// The values of the holes when the text fits the pattern.
bool match(const Pattern& p, const std::string& text, std::vector<std::string>& values) {
    values.clear();
    if (text.compare(0, p.pieces[0].size(), p.pieces[0]) != 0) return false;
    size_t at = p.pieces[0].size();
    for (size_t h = 0; h < p.holes.size(); ++h) {
        const std::string& next = p.pieces[h + 1];
        size_t end;
        if (h + 1 == p.holes.size()) {
            // The last hole runs to the last piece, which ends the text.
            if (text.size() < at + next.size()) return false;
            end = text.size() - next.size();
            if (text.compare(end, next.size(), next) != 0) return false;
        } else {
            end = next.empty() ? std::string::npos : text.find(next, at);
            if (end == std::string::npos) return false;
        }
        std::string value = text.substr(at, end - at);
        if (value.empty() || (p.holes[h] == 'n' && !isWhole(value))) return false;
        values.push_back(value);
        at = end + next.size();
    }
    return p.holes.empty() ? at == text.size() : true;
}

std::string filled(const std::string& form, const std::vector<std::string>& values) {
    Pattern p = patternOf(form);
    std::string out = p.pieces[0];
    for (size_t h = 0; h < p.holes.size(); ++h)
        out += (h < values.size() ? values[h] : "") + p.pieces[h + 1];
    return out;
}

}  // namespace

const std::vector<Translations::Language>& Translations::languages() {
    static const std::vector<Language> all = {
        {"en", "English"},  {"es", "Español"}, {"pt-BR", "Português"},
        {"fr", "Français"}, {"de", "Deutsch"}, {"it", "Italiano"},
    };
    return all;
}

std::string Translations::pick(const std::vector<std::string>& preferred) {
    for (const std::string& locale : preferred) {
        std::string language = locale.substr(0, locale.find_first_of("-_"));
        std::transform(language.begin(), language.end(), language.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The one Portuguese there is serves every Portuguese.
        if (language == "pt") return "pt-BR";
        for (const Language& l : languages())
            if (l.code == language) return l.code;
    }
    return "en";
}

void Translations::use(const std::string& code) {
    bool known = std::any_of(languages().begin(), languages().end(),
                             [&](const Language& l) { return l.code == code; });
    currentCode = known ? code : "en";
    shownCache.clear();
    table(currentCode);
}

const std::string& Translations::current() {
    return currentCode;
}

const Translations::Table& Translations::table(const std::string& code) {
    static std::map<std::string, Table> loaded;
    auto it = loaded.find(code);
    if (it != loaded.end()) return it->second;
    Table& t = loaded[code];
    if (code == "en") return t;
    auto text = engine::Resources::readText("lang/" + code + ".json");
    nlohmann::json file = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!file.is_object() || !file.contains("texts") || !file["texts"].is_object()) {
        engine::Log::error("the texts of the language " + code + " cannot be read");
        return t;
    }
    for (const auto& [key, value] : file["texts"].items()) {
        Entry entry;
        if (value.is_string()) {
            entry.one = entry.other = value.get<std::string>();
        } else if (value.is_object() && value.contains("other")) {
            entry.other = value["other"].get<std::string>();
            entry.one = value.value("one", entry.other);
        } else {
            engine::Log::error("the language " + code + " has a bad text for " + key);
            continue;
        }
        std::string flat = flattened(key);
        if (patternOf(flat).holes.empty())
            t.exact[flat] = entry;
        else
            t.patterns.emplace_back(flat, entry);
    }
    std::stable_sort(t.patterns.begin(), t.patterns.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return t;
}

const char* Translations::pluralOf(const std::string& code, long long count) {
    // French and Brazilian Portuguese say the singular for 0 as well.
    if (code == "fr" || code == "pt-BR") return (count == 0 || count == 1) ? "one" : "other";
    return count == 1 ? "one" : "other";
}

std::string Translations::lookUp(const Table& t, const std::string& code,
                                 const std::string& english, int depth) {
    std::string flat = flattened(english);
    if (auto it = t.exact.find(flat); it != t.exact.end()) return it->second.other;
    if (depth > 2) return english;
    std::vector<std::string> values;
    for (const auto& [key, entry] : t.patterns) {
        Pattern p = patternOf(key);
        if (!match(p, flat, values)) continue;
        const std::string* form = &entry.other;
        for (size_t h = 0; h < p.holes.size(); ++h) {
            if (p.holes[h] == 'n') {
                if (std::string(pluralOf(code, std::atoll(values[h].c_str()))) == "one")
                    form = &entry.one;
                break;
            }
        }
        for (size_t h = 0; h < p.holes.size(); ++h)
            if (p.holes[h] == 's') values[h] = lookUp(t, code, values[h], depth + 1);
        return filled(*form, values);
    }
    return english;
}

std::string Translations::translate(const std::string& english) {
    if (currentCode == "en" || english.empty()) return english;
    auto cached = shownCache.find(english);
    if (cached != shownCache.end()) return cached->second;
    std::string shown = lookUp(table(currentCode), currentCode, english, 0);
    // Texts that change every second (clocks, counters) would fill the cache.
    if (shownCache.size() > 4096) shownCache.clear();
    shownCache.emplace(english, shown);
    return shown;
}

std::string Translations::translate(const std::string& english, const std::string& code) {
    if (code == "en") return english;
    return lookUp(table(code), code, english, 0);
}

bool Translations::has(const std::string& english, const std::string& code) {
    const Table& t = table(code);
    std::string flat = flattened(english);
    if (t.exact.count(flat)) return true;
    std::vector<std::string> values;
    for (const auto& [key, entry] : t.patterns)
        if (match(patternOf(key), flat, values)) return true;
    return false;
}

std::vector<std::string> Translations::allTexts(const std::string& code) {
    std::vector<std::string> texts;
    const Table& t = table(code);
    for (const auto& [key, entry] : t.exact) {
        texts.push_back(entry.one);
        texts.push_back(entry.other);
    }
    for (const auto& [key, entry] : t.patterns) {
        texts.push_back(entry.one);
        texts.push_back(entry.other);
    }
    return texts;
}

std::vector<std::string> Translations::allKeys(const std::string& code) {
    std::vector<std::string> keys;
    const Table& t = table(code);
    for (const auto& [key, entry] : t.exact)
        keys.push_back(key);
    for (const auto& [key, entry] : t.patterns)
        keys.push_back(key);
    return keys;
}

}  // namespace game
