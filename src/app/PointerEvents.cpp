/*
 * Keeps a press whole: from a down to its up, only the mouse button or finger that began it can
 * move or end it. The mouseDown flag and the held finger exclude each other. handle answers true
 * for mouse button, mouse motion and finger events even when it drops them, and false for the
 * rest, which the caller can then treat as something else.
 */
#include "app/PointerEvents.h"

#include "app/GameApp.h"

namespace game {

bool PointerEvents::handle(const SDL_Event& event, GameApp& app) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            if (finger) return true;
            glm::vec2 p(event.button.x * pixelScale, event.button.y * pixelScale);
            // A press or release that does not fit the state is dropped, such as an up whose down
            // came while a finger was held.
            if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown) {
                mouseDown = true;
                app.pointerDown(p);
            } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown) {
                mouseDown = false;
                app.pointerUp(p);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) return true;
            app.pointerMove({event.motion.x * pixelScale, event.motion.y * pixelScale});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || mouseDown) return true;
            // Finger positions are fractions of the window: x 0.5 in a window 540 wide at scale 2
            // gives pixel 540.
            glm::vec2 p(event.tfinger.x * windowWidth * pixelScale,
                        event.tfinger.y * windowHeight * pixelScale);
            if (event.type == SDL_FINGERDOWN) {
                if (finger) return true;
                finger = event.tfinger.fingerId;
                app.pointerDown(p);
            } else if (finger && *finger == event.tfinger.fingerId) {
                if (event.type == SDL_FINGERMOTION) {
                    app.pointerMove(p);
                } else {
                    finger.reset();
                    app.pointerUp(p);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace game
