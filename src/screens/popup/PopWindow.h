#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Graphic;
class Node;
class TweenManager;
}  // namespace engine

namespace game {

// The entry and exit animation every pop-up carries: a backdrop that dims to
// black, a window body that overshoots and settles, and graphics that fade
// together. Screens never switch a pop-up on or off themselves; they call
// DoPopShowAnimation / DoPopHideAnimation and go on in the callbacks.
//
// Sits on the window's root node, which it activates and deactivates. The
// pop-ups that are open join the back stack (services/BackStack.h) in the
// order they were shown: back (Esc, the phone's back key) presses the top
// one's close button.
class PopWindow : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float BackdropAlpha = 0.7f;
    // Durations in 45ths of a second, as the animation was timed.
    static constexpr float ShowFadeSeconds = 0.2f;
    static constexpr float ShowGrowSeconds = 4.0f / 45.0f;
    static constexpr float ShowSettleSeconds = 5.0f / 45.0f;
    static constexpr float ShowBackdropSeconds = 11.0f / 45.0f;
    static constexpr float HideFadeSeconds = 20.0f / 45.0f;
    static constexpr float HideGrowSeconds = 6.0f / 45.0f;
    static constexpr float HideShrinkSeconds = 1.05f;
    static constexpr float HideShrinkScale = 2.0f / 15.0f;
    static constexpr float HideBackdropSeconds = 15.0f / 45.0f;
    static constexpr float InitialScale = 1.05f;

    // The names a close button has under a window's content, as the layouts name them.
    static constexpr std::string_view CloseButtonNames[] = {"close", "close btn", "CloseBtn"};
    // A window whose way out has another name (a dialog's "later") names it here.
    std::string closePath;

    explicit PopWindow(engine::TweenManager& tweens);
    ~PopWindow() override;

    // The usual wiring of a layout: "black bg" is the backdrop (may be
    // missing), "content" the body, and contentGraphicPaths (below the body)
    // name the graphics that fade. Adds the component to window and returns it.
    static PopWindow* attach(engine::Node& window, engine::TweenManager& tweens,
                             const std::vector<std::string>& contentGraphicPaths = {});

    // Set up once the fields are in place: the backdrop takes the taps that
    // land outside the body, so it gets a button if it has none.
    void init();

    void DoPopShowAnimation(Callback onShowed = nullptr);
    // Ignored while a hide is under way (that second request's callback never runs).
    void DoPopHideAnimation(Callback onHided = nullptr);
    engine::Node* FindContentChild(std::string_view contentdName) const;

    void resetInitialState();
    void resetEndState();

    bool isShown() const;

    // A window shown without the pop-up animation (a full page) joins the
    // stack of open windows here; switching it off takes it off again.
    void enterStack();

    // The pop-up shown last of those still open; none when no pop-up is open.
    static PopWindow* topOpen();
    // The button that closes the window, as back presses it; none for a window
    // that offers no close (victory, failure).
    engine::Button* closeButton() const;

    // Leaving the scene (or closing without animation) takes it off the stack.
    void onDisable() override;

    engine::Graphic* blackBg = nullptr;
    engine::Node* contentParent = nullptr;
    std::vector<engine::Graphic*> popContentsTweenColor;
    float popMaxScale = 1.175f;
    bool isHinding = false;

private:
    void endHide(const Callback& onHided);
    void leaveStack();

    engine::TweenManager& tweens;
};

}  // namespace game
