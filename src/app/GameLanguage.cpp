#include "app/GameLanguage.h"

#include <SDL.h>

#include <sstream>

#include "data/ApplicationModel.h"
#include "data/Translations.h"
#include "engine/ui/Text.h"

#ifdef __EMSCRIPTEN__
extern "C" {
// web/library.js: navigator.languages, joined by commas.
void tricube_page_languages(char* buffer, int size);
}
#endif

namespace game {

namespace {
std::string systemCode = "en";
}

std::vector<std::string> GameLanguage::systemLocales() {
    std::vector<std::string> locales;
#ifdef __EMSCRIPTEN__
    // The page asks the browser itself.
    char text[512] = {};
    tricube_page_languages(text, sizeof text);
    std::istringstream list(text);
    for (std::string locale; std::getline(list, locale, ',');)
        if (!locale.empty()) locales.push_back(locale);
    return locales;
#endif
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = list; l->language; ++l) {
            std::string locale = l->language;
            if (l->country) locale.append("_").append(l->country);
            locales.push_back(locale);
        }
        SDL_free(list);
    }
    return locales;
}

void GameLanguage::apply(const std::optional<std::string>& systemLanguage) {
    systemCode = Translations::pick(systemLanguage ? std::vector<std::string>{*systemLanguage}
                                                   : systemLocales());
    const std::string chosen = ApplicationModel::language();
    Translations::use(chosen.empty() ? systemCode : chosen);
    engine::Text::translate = [](const std::string& text) { return Translations::translate(text); };
}

const std::string& GameLanguage::system() {
    return systemCode;
}

}  // namespace game
