#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

// Every text the player reads, in the player's language. The table's key is
// the game's English text, so the English set is the texts as they stand and
// screens keep writing English: a text is turned into the language as it is
// drawn. A key may hold placeholders for what changes: {n} a whole number
// (which picks the plural form: "one" or "other", by the language's rule),
// {s} any text (itself looked up again: a product's name in a message).
// A text with no entry is shown as it is (numbers, prices, names).
//
// Each language is one file, resources/lang/CODE.json: {"name": the
// language's own name, "texts": {English: text or {"one": ..., "other": ...}}}.
class Translations {
public:
    // The languages there are, English first: code and own name.
    struct Language {
        std::string code;
        std::string name;
    };
    static const std::vector<Language>& languages();
    // The best of the player's preferred locales ("pt_BR", "fr-CA", "de"),
    // first match first; English when none is there.
    static std::string pick(const std::vector<std::string>& preferred);

    // Loads the language's table; English (or an unknown code) needs none.
    static void use(const std::string& code);
    static const std::string& current();

    // The text in the current language.
    static std::string translate(const std::string& english);
    // The same in a given table, for tests and tools.
    static std::string translate(const std::string& english, const std::string& code);

    // The language's table has an entry for the text.
    static bool has(const std::string& english, const std::string& code);
    // "one" or "other" for a count in a language.
    static const char* pluralOf(const std::string& code, long long count);
    // Every text of a language's table, its plural forms each apart.
    static std::vector<std::string> allTexts(const std::string& code);
    // Every English key of a language's table.
    static std::vector<std::string> allKeys(const std::string& code);

private:
    struct Entry {
        std::string one, other;
    };
    struct Table {
        std::map<std::string, Entry> exact;
        // Keys with placeholders, longest first.
        std::vector<std::pair<std::string, Entry>> patterns;
    };
    static const Table& table(const std::string& code);
    static std::string lookUp(const Table& table, const std::string& code,
                              const std::string& english, int depth);
};

}  // namespace game
