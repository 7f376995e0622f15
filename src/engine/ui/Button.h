#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A tappable element. Screens re-wire the click handlers each time they open
// (setOnClick replaces them all). While the finger holds it down over the
// button, it is drawn at pressScale as feedback; hit tests keep the full size.
class Button : public Component {
public:
    using Handler = std::function<void()>;

    bool interactable = true;
    float pressScale = 0.92f;

    void setOnClick(Handler handler);
    void addOnClick(Handler handler);
    void clearOnClick() { onClick.clear(); }
    int handlerCount() const { return static_cast<int>(onClick.size()); }

    // Runs the handlers as they were when the click began, so a handler that
    // re-wires the button does not change this click.
    void click();

    bool pressed() const { return isPressed; }
    void setPressed(bool down) { isPressed = down; }
    // The extra scale drawn now: pressScale while pressed, else 1.
    float visualScale() const { return isPressed ? pressScale : 1.0f; }

    void onDisable() override { isPressed = false; }

private:
    std::vector<Handler> onClick;
    bool isPressed = false;
};

}  // namespace engine
