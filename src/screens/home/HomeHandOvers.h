#pragma once

namespace game {

// The screens outside a level that the level screens hand over to. Each is
// implemented by the screen of that name, which sets Instance while it lives;
// with none set the request is only logged.

// The home screen: back from a level with the stars won, or its start button.
class HomeScreen {
public:
    static inline HomeScreen* Instance = nullptr;
    virtual ~HomeScreen() = default;
    // Opens the home screen; the stars fly into the star chest.
    virtual void Show(int stars) = 0;
    // The start button: a life check, then the current level.
    virtual void startGame() = 0;
};

// The not-enough-lives offer.
class LivesOffer {
public:
    static inline LivesOffer* Instance = nullptr;
    virtual ~LivesOffer() = default;
    virtual void Show() = 0;
};

// The store's rating prompt, when it is due.
class RatingPrompt {
public:
    static inline RatingPrompt* Instance = nullptr;
    virtual ~RatingPrompt() = default;
    virtual void TryShow() = 0;
};

}  // namespace game
