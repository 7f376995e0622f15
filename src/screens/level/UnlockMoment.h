#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class TweenManager;
}  // namespace engine

namespace game {

class PopWindow;

// The moment a booster becomes available: on the first level where hint
// (level 5) or undo (level 10) can be used, a short pop-up presents it with
// its picture and one line, and its button glows until it is first used.
// Each moment shows once ever: it is stored as a player value the moment it
// shows, so a restart never brings it back.
//
// Layout "layouts/unlock_moment.json": "content" with "title/text",
// "white/icon/booster icon", "white/icon/name", "white/icon/line", "ok btn".
class UnlockMoment {
public:
    static constexpr const char* Layout = "layouts/unlock_moment.json";
    static constexpr const char* GlowName = "unlock glow";

    // window: the pop-up (may be null); the two booster buttons, either may be missing.
    UnlockMoment(engine::TweenManager& tweens, PopWindow* window, engine::Node* hintBtn,
                 engine::Node* undoBtn);

    // At the start of level 5 (hint) or 10 (undo): the booster that level
    // unlocks shows its moment, unless it has shown before. onClosed runs when the player
    // closes it. False when nothing shows.
    bool showIfDue(std::function<void()> onClosed);
    bool isShowing() const;
    // The booster the pop-up presents ("hint", "undo"), or empty.
    const std::string& presenting() const { return shown; }
    // The booster acted for the first time: its glow ends for good.
    void used(const std::string& booster);
    // Shows each button's glow as the stored values say.
    void refreshGlows();
    // The boosters whose button glows now, "hint" first.
    std::vector<std::string> glowing() const;

    PopWindow* window;

private:
    // The glow behind a button, made the first time; or only if already made.
    engine::Node* glowOf(engine::Node* button);
    static engine::Node* existingGlow(engine::Node* button);
    void setGlow(engine::Node* button, bool on);

    engine::TweenManager& tweens;
    engine::Node* hintBtn;
    engine::Node* undoBtn;
    std::string shown;
};

}  // namespace game
