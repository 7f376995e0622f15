#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// The language the game speaks: the one chosen in the settings, else the
// system's (SDL's preferred locales: the desktop's, or the browser's
// navigator.languages), else English. Every label then shows its text in it.
class GameLanguage {
public:
    // The system's locales, most preferred first ("de_CH", "en").
    static std::vector<std::string> systemLocales();
    // systemLanguage: a language code standing for the system's (the
    // simulator's --language); none: ask the system.
    static void apply(const std::optional<std::string>& systemLanguage);
    // The system's language as the game understood it at apply().
    static const std::string& system();
};

}  // namespace game
