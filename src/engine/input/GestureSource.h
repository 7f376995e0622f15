#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Gesture.h"

namespace engine {

// Turns the pointer input of one finger (or the mouse) into the gestures the
// board listens to: touch start, touch down, touch up, simple tap, drag start,
// drag and drag end.
//
// Input arrives as SDL events (handleEvent) or as plain calls from the
// simulator and tests (pointerDown/Move/Up). Nothing is dispatched then: the
// input is queued and update(time), once a frame, dispatches in this order:
//   1. the queued input in arrival order, each giving at once
//      press   -> touch start;
//      move    -> drag start, when the press first goes beyond the tap distance;
//      release -> drag end (if dragging), touch up, then simple tap (if it was one);
//   2. if a finger is still down: drag (every frame while dragging, even when
//      the finger rested), then touch down (every frame while pressed).
// So a touch-down handler sees the frame's drag before it, and a drag's delta is
// the move since the previous frame's touch down. Several moves in one frame
// give one drag. Handlers of one kind run in the order they subscribed.
//
// One finger only: while a finger is down, any other finger or the mouse is
// ignored until it lifts. Mouse events that SDL makes from touches, and touches
// it makes from the mouse, are dropped so a tap never counts twice.
//
// A press becomes a drag once it moves beyond the tap distance; a release that
// never did, within the tap time, is a simple tap; a long still press is neither.
class GestureSource {
public:
    using Handler = std::function<void(const Gesture&)>;

    // The screen's size in pixels: it scales the tap distance and turns SDL's
    // finger coordinates (0..1) into pixels.
    GestureSource(int screenWidth, int screenHeight);

    void setScreenSize(int screenWidth, int screenHeight);
    // Pixels per window unit of mouse coordinates (above 1 on high-density screens).
    void setMouseScale(float scale) { mouseScale = scale; }

    // Queues one SDL event; time is the game time it was read at. Events of
    // other kinds are left alone.
    void handleEvent(const SDL_Event& event, double time);

    // Queue synthetic input in screen pixels.
    void pointerDown(float x, float y, double time);
    void pointerMove(float x, float y, double time);
    void pointerUp(float x, float y, double time);

    // Dispatches the queued input, then this frame's drag and touch down.
    // Input queued by a handler waits for the next update.
    void update(double time);

    // Handlers may subscribe and unsubscribe (themselves or others) while being
    // called; a handler added during a dispatch first hears the next event.
    int subscribe(GestureType type, Handler handler);
    void unsubscribe(int token);

    bool isPressed() const { return pressed; }
    bool isDragging() const { return dragging; }
    float tapDistance() const { return tapDistancePixels; }

private:
    enum class PointerKind { Synthetic, Mouse, Finger };
    struct PointerId {
        PointerKind kind = PointerKind::Synthetic;
        std::int64_t touch = 0;
        std::int64_t finger = 0;
        bool operator==(const PointerId&) const = default;
    };
    enum class InputKind { Down, Move, Up };
    struct Input {
        InputKind kind;
        PointerId pointer;
        glm::vec2 position;
        double time;
    };
    struct Subscription {
        int token;
        GestureType type;
        Handler handler;
        bool live;
    };

    void queue(InputKind kind, PointerId pointer, glm::vec2 position, double time);
    void apply(const Input& input);
    void moveTo(glm::vec2 position, double time);
    void emit(GestureType type, glm::vec2 delta, double time);

    int screenWidth;
    int screenHeight;
    float mouseScale = 1.0f;
    float tapDistancePixels;

    std::vector<Input> pending;
    std::vector<Subscription> subscriptions;
    int nextToken = 1;
    int dispatchDepth = 0;

    // The press being followed.
    bool pressed = false;
    bool dragging = false;
    PointerId activePointer;
    glm::vec2 startPosition{0.0f};
    glm::vec2 position{0.0f};
    glm::vec2 framePosition{0.0f};
    double startTime = 0;
};

}  // namespace engine
