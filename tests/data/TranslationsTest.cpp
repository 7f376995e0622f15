#include "data/Translations.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/res/Resources.h"

using game::Translations;

namespace {

const std::vector<std::string> NewLanguages = {"es", "pt-BR", "fr", "de", "it"};

// Every text a layout shows as it is loaded.
void layoutTexts(const nlohmann::json& node, std::set<std::string>& texts) {
    if (node.is_object()) {
        if (node.contains("components") && node["components"].is_object() &&
            node["components"].contains("text") && node["components"]["text"].contains("text"))
            texts.insert(node["components"]["text"]["text"].get<std::string>());
        for (const auto& [key, value] : node.items())
            layoutTexts(value, texts);
    } else if (node.is_array()) {
        for (const auto& value : node)
            layoutTexts(value, texts);
    }
}

// Texts no language changes: numbers, prices, times and counts; the game's
// name; and the stand-ins for the store's and the ad network's own screens,
// which speak as those companies' screens do.
bool staysAsItIs(const std::string& text) {
    static const std::set<std::string> kept = {
        "Tricube", "English", "AD", "TEST AD", "TEST BANNER", "Interstitial",
        "SANDBOX STORE - TEST MODE", "Confirm your purchase", "Approve (test purchase)",
        "Decline payment", "Cancel", "You can close this ad in 3 s",
        // The test ad network's native and cross-promotion cards.
        "Test native ad", "A card a screen can host", "Open", "NEW", "More games from us",
        "Another puzzle of ours",
        // The layout's sample panel, a picture for developers.
        "Level <color=#FF8800>12</color>"};
    if (kept.count(text)) return true;
    // Nothing but digits, signs, units and prices.
    return text.find_first_not_of("0123456789+-x:$./hms ") == std::string::npos;
}

}  // namespace

// Counts choose the plural form by each language's rule; placeholders carry
// numbers and texts (a product's name is itself translated); a text without
// an entry, and English, show as written; wrapped lines still find their entry.
TEST(Translations, PluralsPlaceholdersAndFallbacks) {
    struct Case {
        std::string code, english, shown;
    };
    for (const Case& c : std::vector<Case>{
             {"es", "Settings", "Ajustes"},
             {"de", "1 hints", "1 Tipp"},
             {"de", "10 hints", "10 Tipps"},
             {"fr", "0 coins", "0 pièce"},
             {"es", "0 coins", "0 monedas"},
             {"pt-BR", "1 coins", "1 moeda"},
             {"it", "Level 12", "Livello 12"},
             {"fr", "Version: 1.2.3", "Version : 1.2.3"},
             {"es", "You have purchased 150 Coins successful", "¡Listo! Ya tienes: 150 monedas"},
             {"de", "You purchase Mega Bundle failed",
              "Der Kauf von Mega-Paket hat nicht geklappt"},
             {"it", "Level x", "Level x"},
             {"it", "1500", "1500"},
             {"en", "Settings", "Settings"},
             {"es", "Tell us how we are doing! A rating\nhelps a lot.",
              "¡Cuéntanos qué tal!\nTu valoración nos ayuda mucho."},
         })
        EXPECT_EQ(Translations::translate(c.english, c.code), c.shown)
            << c.code << ": " << c.english;
}

TEST(Translations, TheSystemLocalePicksALanguage) {
    EXPECT_EQ(Translations::pick({"de_CH", "en_US"}), "de");
    EXPECT_EQ(Translations::pick({"pt_PT"}), "pt-BR");
    EXPECT_EQ(Translations::pick({"nl", "fr-CA"}), "fr");
    EXPECT_EQ(Translations::pick({"ja"}), "en");
    EXPECT_EQ(Translations::pick({}), "en");
}

// Every language has every key of every other, and a text for each text the
// layouts show: a text added to a screen without its translations fails here.
TEST(Translations, EveryLanguageHasEveryText) {
    std::set<std::string> shown;
    for (const auto& file : std::filesystem::directory_iterator(
             std::filesystem::path(TRICUBE_SOURCE_DIR) / "resources/layouts")) {
        std::ifstream in(file.path());
        layoutTexts(nlohmann::json::parse(in), shown);
    }
    // Texts the screens write themselves, as they write them.
    for (const char* text :
         {"Level Chest",
          "Star Chest",
          "A Gift",
          "Special Offer",
          "Max",
          "Lives",
          "Full",
          "Next life in",
          "Get 78",
          "Version: 1.0.0",
          "+ 60s",
          "Level 7",
          "Hint unlocks at level 5",
          "Undo unlocks at level 10",
          "undo",
          "Undo the last cube",
          "Collects a pair",
          "Are you sure you want to quit?",
          "You will lose your<color=red><size=62> 3 Stars!</color>",
          "Reach <color=#FF0000>Level 10</color> to open!",
          "Congratulation!",
          "Congratulation",
          "Sorry!",
          "You have purchased 150 Coins successful",
          "You purchase Special Offer2 failed",
          "Restore Completed!!!",
          "Piggy Bank is full, break it now\nfor best deal!",
          "Break Piggy Bank to claim coins or collect\nmore coins for better deal!",
          "Free"})
        shown.insert(text);
    const std::vector<std::string> keys = Translations::allKeys("es");
    for (const std::string& code : NewLanguages) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Translations::allKeys(code), keys);
        for (const std::string& text : shown) {
            if (staysAsItIs(text)) continue;
            EXPECT_TRUE(Translations::has(text, code)) << "no " << code << " for: " << text;
        }
    }
}

// The interface's font has a glyph for every letter of every language.
TEST(Translations, TheFontHasEveryLetter) {
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
    TTF_Font* font = TTF_OpenFont(engine::Resources::pathOf("fonts/ui.ttf").string().c_str(), 40);
    ASSERT_NE(font, nullptr);
    for (const std::string& code : NewLanguages) {
        std::set<Uint32> missing;
        for (const std::string& text : Translations::allTexts(code)) {
            // UTF-8 to code points.
            for (size_t i = 0; i < text.size();) {
                unsigned char c = static_cast<unsigned char>(text[i]);
                int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                Uint32 point = length == 1 ? c : c & (0xFF >> (length + 1));
                for (int k = 1; k < length; ++k)
                    point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
                i += length;
                if (point >= 0x20 && !TTF_GlyphIsProvided32(font, point)) missing.insert(point);
            }
        }
        EXPECT_TRUE(missing.empty())
            << code << ": " << missing.size() << " letters without a glyph, first U+" << std::hex
            << (missing.empty() ? 0 : *missing.begin());
    }
    TTF_CloseFont(font);
}
