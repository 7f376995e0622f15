#pragma once

#include "engine/core/Link.h"

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/InstanceClaim.h"

namespace engine {
class Sequence;
}

namespace game {

// The screens around the levels as the other screens reach them. Each is
// implemented by the screen of that name (in a test, by its stand-in), which
// claims Instance while it lives; a request made while none is linked stops
// with the link's name.

// The home screen: back from a level with the stars won, or its start button.
class HomeScreen {
public:
    static inline engine::Link<HomeScreen> Instance{"HomeScreen"};
    virtual ~HomeScreen() = default;
    // Opens the home screen; the stars fly into the star chest.
    virtual void Show(int stars) = 0;
    // The start button: a life check, then the current level.
    virtual void startGame() = 0;
};

// The not-enough-lives offer.
class LivesOfferScreen {
public:
    static inline engine::Link<LivesOfferScreen> Instance{"LivesOfferScreen"};
    virtual ~LivesOfferScreen() = default;
    virtual void Show() = 0;
};

// The store's rating prompt, when it is due.
class RatingScreen {
public:
    static inline engine::Link<RatingScreen> Instance{"RatingScreen"};
    virtual ~RatingScreen() = default;
    virtual void TryShow() = 0;
};

// The shop pop-up, opened by the home screen, the coin counters and whatever
// finds the player short of coins.
class ShopScreen {
public:
    static inline engine::Link<ShopScreen> Instance{"ShopScreen"};
    virtual ~ShopScreen() = default;
    virtual void Show() = 0;
};

// The settings pop-up.
class SettingsScreen {
public:
    static inline engine::Link<SettingsScreen> Instance{"SettingsScreen"};
    virtual ~SettingsScreen() = default;
    virtual void Show() = 0;
};

// Hands the player the recording of this session, to send with a report
// (the browser downloads it). A session nobody records has NoReplay.
class ReplaySaver {
public:
    static inline engine::Link<ReplaySaver> Instance{"ReplaySaver"};
    virtual ~ReplaySaver() = default;
    // There is a recording to save ("Save a replay" shows only then).
    virtual bool recorded() const { return true; }
    virtual void SaveReplay() = 0;
};

// The replay saver of a session nobody records: nothing to save. The scene
// holds one; a recorder that claimed the link before the scene was built keeps it.
class NoReplay : public ReplaySaver {
public:
    bool recorded() const override { return false; }
    void SaveReplay() override {}

private:
    engine::InstanceClaim<ReplaySaver> instanceClaim{Instance, this};
};

// The star chest and the level chest.
class ChestsScreen {
public:
    static inline engine::Link<ChestsScreen> Instance{"ChestsScreen"};
    virtual ~ChestsScreen() = default;
    // Brings both chest buttons up to date.
    virtual void checkBoxes() = 0;
    // Flies the stars won (stored at the win) into the star chest; the sequence lasts
    // (flying stars x 0.07 + 1.5) seconds and the caller appends to it.
    virtual engine::Sequence& AddStarToChest(int stars) = 0;
};

// The piggy bank button and pop-up.
class PiggyBankScreen {
public:
    static inline engine::Link<PiggyBankScreen> Instance{"PiggyBankScreen"};
    virtual ~PiggyBankScreen() = default;
    // Brings the piggy bank button up to date.
    virtual void SetState() = 0;
    virtual bool todayIsNotified() = 0;
    virtual void TodayNotified() = 0;
    virtual void Show() = 0;
};

// The special-offer pop-up as the home screen's offer entry uses it.
class SpecialOfferScreen {
public:
    static inline engine::Link<SpecialOfferScreen> Instance{"SpecialOfferScreen"};
    virtual ~SpecialOfferScreen() = default;
    // The moment the running offer's window counts from (its start, or where a
    // clock moved back behind it went back); now becomes the start when none
    // is stored.
    virtual engine::DateTime GetSpOfferTimeStamp() = 0;
    // Moves on to the next offer, which starts at `date`.
    virtual void OnSpecialOfferOrderAdd(engine::DateTime date) = 0;
    virtual bool isTodayNotified() = 0;
    virtual void todayNotified() = 0;
    virtual void Show(const std::string& from) = 0;
    // The pop-up is open now.
    virtual bool isShowing() const = 0;
};

}  // namespace game
