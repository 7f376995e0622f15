/*
 * Holds pointer input back until the frame's update, then plays it through the state of one press
 * and calls the subscribed handlers. SDL events and the plain pointer calls end up in one queue;
 * update drains it through apply, which follows a pointer from down to up, with moveTo deciding
 * when the press turns into a drag. Gestures go out through emit, which reads the shared press
 * fields, so position and start must be set before it is called. Deltas are measured from
 * framePosition, which update advances after the frame's handlers have run.
 */
#include "engine/input/GestureSource.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <utility>

#include "engine/input/GestureLimits.h"

namespace engine {

GestureSource::GestureSource(int screenWidth, int screenHeight)
    : screenWidth(screenWidth),
      screenHeight(screenHeight),
      tapDistancePixels(GestureLimits::tapDistanceFor(screenWidth, screenHeight)) {}

void GestureSource::setScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    // The smaller screen ratio counts: 540 x 960 gives 10 pixels, while 1080 x 2400 stays at 20.
    tapDistancePixels = GestureLimits::tapDistanceFor(width, height);
}

void GestureSource::handleEvent(const SDL_Event& event, double time) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports every touch as a mouse click; the finger events count.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return;
            glm::vec2 at = glm::vec2(event.button.x, event.button.y) * mouseScale;
            queue(event.type == SDL_MOUSEBUTTONDOWN ? InputKind::Down : InputKind::Up,
                  {PointerKind::Mouse}, at, time);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // Motion is queued with no button held too; apply drops it when nothing is pressed.
            glm::vec2 at = glm::vec2(event.motion.x, event.motion.y) * mouseScale;
            queue(InputKind::Move, {PointerKind::Mouse}, at, time);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches that SDL makes up from the mouse would double the clicks.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            InputKind kind = event.type == SDL_FINGERDOWN ? InputKind::Down
                             : event.type == SDL_FINGERUP ? InputKind::Up
                                                          : InputKind::Move;
            // Uses the size known when the event is handled: x = 0.5 on a 1080 wide screen becomes
            // 540.
            glm::vec2 at(event.tfinger.x * screenWidth, event.tfinger.y * screenHeight);
            queue(kind, {PointerKind::Finger, event.tfinger.touchId, event.tfinger.fingerId}, at,
                  time);
            return;
        }
        default:
            return;
    }
}

void GestureSource::pointerDown(float x, float y, double time) {
    // The empty id is the synthetic pointer, so these three calls match each other but never the
    // mouse or a finger.
    queue(InputKind::Down, {}, {x, y}, time);
}

void GestureSource::pointerMove(float x, float y, double time) {
    queue(InputKind::Move, {}, {x, y}, time);
}

void GestureSource::pointerUp(float x, float y, double time) {
    queue(InputKind::Up, {}, {x, y}, time);
}

void GestureSource::queue(InputKind kind, PointerId pointer, glm::vec2 at, double time) {
    pending.push_back({kind, pointer, at, time});
}

void GestureSource::update(double time) {
    // Input that handlers queue now belongs to the next frame.
    std::vector<Input> inputs;
    inputs.swap(pending);
    for (const Input& input : inputs)
        apply(input);

    // Checked after the queue is drained: a press released within the same frame gets no touch
    // down.
    if (pressed) {
        // Moving from x = 100 to 130 gives a delta of 30; resting there next frame gives 0.
        if (dragging) emit(GestureType::Drag, position - framePosition, time);
        emit(GestureType::TouchDown, glm::vec2(0.0f), time);
        framePosition = position;
    }
}

void GestureSource::apply(const Input& input) {
    if (input.kind == InputKind::Down) {
        // A second finger while one is down is not followed.
        if (pressed) return;
        // State is set before the handlers run, so isPressed already holds in touch start.
        pressed = true;
        dragging = false;
        activePointer = input.pointer;
        startPosition = position = framePosition = input.position;
        startTime = input.time;
        emit(GestureType::TouchStart, glm::vec2(0.0f), input.time);
        return;
    }
    if (!pressed || !(input.pointer == activePointer)) return;

    // A release far from the last move still counts as having moved there.
    moveTo(input.position, input.time);
    if (input.kind == InputKind::Move) return;

    // No further drag follows for this press, so drag end carries the travel since the last frame.
    if (dragging) emit(GestureType::DragEnd, position - framePosition, input.time);
    emit(GestureType::TouchUp, glm::vec2(0.0f), input.time);
    // Pressed at 10.0, a release at 10.5 is still a tap; one at 10.6 gives just touch up.
    bool tap = !dragging && input.time - startTime <= GestureLimits::TapTime;
    if (tap) emit(GestureType::SimpleTap, glm::vec2(0.0f), input.time);
    // Cleared last, so release handlers still see the press, and a drag if there was one.
    pressed = false;
    dragging = false;
}

void GestureSource::moveTo(glm::vec2 at, double time) {
    position = at;
    // Once set, dragging lasts until release, even if the finger returns to its start. Exactly the
    // tap distance is not yet a drag.
    if (!dragging && glm::distance(position, startPosition) > tapDistancePixels) {
        dragging = true;
        emit(GestureType::DragStart, glm::vec2(0.0f), time);
    }
}

int GestureSource::subscribe(GestureType type, Handler handler) {
    int token = nextToken++;
    subscriptions.push_back({token, type, std::move(handler), true});
    return token;
}

void GestureSource::unsubscribe(int token) {
    for (auto& subscription : subscriptions)
        if (subscription.token == token) subscription.live = false;
    // Erasing during a dispatch would shift entries under emit's index, so the outermost emit
    // sweeps them out instead.
    if (dispatchDepth == 0)
        std::erase_if(subscriptions, [](const Subscription& s) { return !s.live; });
}

void GestureSource::emit(GestureType type, glm::vec2 delta, double time) {
    Gesture gesture;
    gesture.type = type;
    gesture.position = position;
    gesture.startPosition = startPosition;
    gesture.delta = delta;
    gesture.time = time;
    gesture.startTime = startTime;

    // Index loop over the subscriptions present now: handlers may add to the
    // list (which may move it) or mark entries dead while we walk it.
    ++dispatchDepth;
    size_t count = subscriptions.size();
    for (size_t i = 0; i < count; ++i) {
        if (!subscriptions[i].live || subscriptions[i].type != type) continue;
        // Called through a copy, because a subscribe inside the handler can move the list and
        // destroy the function while it runs.
        Handler handler = subscriptions[i].handler;
        handler(gesture);
    }
    --dispatchDepth;
    if (dispatchDepth == 0)
        std::erase_if(subscriptions, [](const Subscription& s) { return !s.live; });
}

}  // namespace engine
