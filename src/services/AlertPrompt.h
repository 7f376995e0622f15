#pragma once

#include "engine/core/Link.h"

#include <string>

namespace game {

// The alert of a player action whose values could not be stored.
inline constexpr const char* SaveFailedTitle = "Sorry!";
inline constexpr const char* SaveFailedMessage = "Your progress could not be saved.";

// A modal message with an OK button, where a phone would show its native
// alert ("Congratulation!", "Sorry!"). Implemented by the alert pop-up, which
// sets Instance while it lives; alerts asked for while one is open wait their
// turn.
class AlertPrompt {
public:
    static inline engine::Link<AlertPrompt> Instance{"AlertPrompt"};
    virtual ~AlertPrompt() = default;
    virtual void Show(const std::string& title, const std::string& message) = 0;
};

}  // namespace game
