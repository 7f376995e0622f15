#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/GestureLimits.h"
#include "engine/input/GestureSource.h"

using engine::Gesture;
using engine::GestureSource;
using engine::GestureType;

namespace {

const char* nameOf(GestureType type) {
    switch (type) {
        case GestureType::TouchStart:
            return "start";
        case GestureType::TouchDown:
            return "down";
        case GestureType::TouchUp:
            return "up";
        case GestureType::SimpleTap:
            return "tap";
        case GestureType::DragStart:
            return "dragstart";
        case GestureType::Drag:
            return "drag";
        case GestureType::DragEnd:
            return "dragend";
    }
    return "?";
}

constexpr GestureType AllTypes[] = {
    GestureType::TouchStart, GestureType::TouchDown, GestureType::TouchUp, GestureType::SimpleTap,
    GestureType::DragStart,  GestureType::Drag,      GestureType::DragEnd};

// Subscribes to every kind and writes each event as "kind" or, for drags,
// "kind dx,dy", so whole sequences compare at once.
struct Recorder {
    std::vector<std::string> events;
    std::vector<Gesture> gestures;
    explicit Recorder(GestureSource& source) {
        for (GestureType type : AllTypes)
            source.subscribe(type, [this](const Gesture& g) {
                std::ostringstream text;
                text << nameOf(g.type);
                if (g.type == GestureType::Drag || g.type == GestureType::DragEnd)
                    text << " " << g.delta.x << "," << g.delta.y;
                events.push_back(text.str());
                gestures.push_back(g);
            });
    }
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

}  // namespace

TEST(GestureSource, QuickStillPressIsATapAndEveryHeldFrameReportsTouchDown) {
    GestureSource source(1080, 1920);
    Recorder rec(source);
    source.pointerDown(500, 800, 1.0);
    source.update(1.0);
    EXPECT_EQ(rec.take(), (Events{"start", "down"}));
    source.pointerMove(510, 805, 1.1);
    source.update(1.1);
    EXPECT_EQ(rec.take(), (Events{"down"}));
    source.pointerUp(510, 805, 1.2);
    source.update(1.2);
    EXPECT_EQ(rec.take(), (Events{"up", "tap"}));
    EXPECT_EQ(rec.gestures.back().position, glm::vec2(510, 805));
    EXPECT_EQ(rec.gestures.back().startPosition, glm::vec2(500, 800));
    EXPECT_FALSE(source.isPressed());
}

TEST(GestureSource, TapNeedsAShortHeldTimeAndASmallMoveScaledToTheScreen) {
    struct Case {
        int width, height;
        float move;
        double held;
        bool tap, drag;
    };
    const Case cases[] = {
        {1080, 1920, 15, 0.3, true, false},  // small and quick
        {1080, 1920, 0, 0.5, true, false},   // exactly the time limit
        {1080, 1920, 0, 0.8, false, false},  // long still press: neither
        {1080, 1920, 25, 0.2, false, true},  // moved too far: a drag
        {1080, 1920, 25, 2.0, false, true},  // a long press that moves still drags
        {540, 960, 15, 0.2, false, true},    // half-size screen halves the limit
        {2160, 3840, 30, 0.2, true, false},  // double-size screen doubles it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " move " << c.move << " held " << c.held);
        GestureSource source(c.width, c.height);
        Recorder rec(source);
        source.pointerDown(100, 100, 0);
        source.update(0);
        source.pointerMove(100 + c.move, 100, c.held / 2);
        source.update(c.held / 2);
        source.pointerUp(100 + c.move, 100, c.held);
        source.update(c.held);
        Events events = rec.take();
        auto has = [&](const char* e) {
            return std::find(events.begin(), events.end(), e) != events.end();
        };
        EXPECT_EQ(has("tap"), c.tap);
        EXPECT_EQ(has("dragstart"), c.drag);
        EXPECT_TRUE(has("up"));
    }
    EXPECT_FLOAT_EQ(engine::GestureLimits::tapDistanceFor(1080, 1920), 20.0f);
}

TEST(GestureSource, DragReportsOneDeltaPerFrameBeforeTouchDown) {
    GestureSource source(1080, 1920);
    Recorder rec(source);
    source.pointerDown(100, 100, 0);
    source.update(0);
    source.pointerMove(110, 100, 0.016);
    source.update(0.016);
    EXPECT_EQ(rec.take(), (Events{"start", "down", "down"}));

    // Crossing the limit starts the drag; the frame's drag holds the move since
    // the previous frame, not since the press.
    source.pointerMove(130, 100, 0.032);
    source.update(0.032);
    EXPECT_EQ(rec.take(), (Events{"dragstart", "drag 20,0", "down"}));

    // A resting finger still drags, with no move.
    source.update(0.048);
    EXPECT_EQ(rec.take(), (Events{"drag 0,0", "down"}));

    // Two moves in one frame give one drag.
    source.pointerMove(140, 105, 0.06);
    source.pointerMove(150, 110, 0.062);
    source.update(0.064);
    EXPECT_EQ(rec.take(), (Events{"drag 20,10", "down"}));
    EXPECT_EQ(rec.gestures.back().position, glm::vec2(150, 110));

    // The release carries the last bit of move in the drag end; no tap after a drag.
    source.pointerUp(155, 110, 0.07);
    source.update(0.08);
    EXPECT_EQ(rec.take(), (Events{"dragend 5,0", "up"}));
    EXPECT_FALSE(source.isDragging());
}

TEST(GestureSource, PressMoveAndReleaseInOneFrameKeepArrivalOrder) {
    GestureSource source(1080, 1920);
    Recorder rec(source);
    source.pointerDown(100, 100, 0);
    source.pointerMove(200, 100, 0.01);
    source.pointerUp(200, 150, 0.02);
    source.pointerDown(300, 300, 0.03);
    source.pointerUp(300, 300, 0.04);
    source.update(0.05);
    EXPECT_EQ(rec.take(),
              (Events{"start", "dragstart", "dragend 100,50", "up", "start", "up", "tap"}));
}

TEST(GestureSource, FingerEventsUsePixelsAndTouchMadeMouseEventsAreDropped) {
    GestureSource source(1080, 1920);
    Recorder rec(source);
    // SDL sends a touch both as finger events and as mouse events marked as touch.
    source.handleEvent(fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.25f), 0);
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_TOUCH_MOUSEID), 0);
    source.update(0);
    source.handleEvent(mouseMotion(900, 480, SDL_TOUCH_MOUSEID), 0.05);
    source.handleEvent(fingerEvent(SDL_FINGERUP, 7, 0.5f, 0.25f), 0.1);
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 900, 480, SDL_TOUCH_MOUSEID), 0.1);
    source.update(0.1);
    EXPECT_EQ(rec.take(), (Events{"start", "down", "up", "tap"}));
    EXPECT_EQ(rec.gestures.back().position, glm::vec2(540, 480));

    // A real mouse click counts once even when SDL mirrors it as a touch.
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), 1.0);
    source.handleEvent(fingerEvent(SDL_FINGERDOWN, 0, 0.9f, 0.9f, SDL_MOUSE_TOUCHID), 1.0);
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 10, 20), 1.1);
    source.handleEvent(fingerEvent(SDL_FINGERUP, 0, 0.9f, 0.9f, SDL_MOUSE_TOUCHID), 1.1);
    source.update(1.1);
    EXPECT_EQ(rec.take(), (Events{"start", "up", "tap"}));
    EXPECT_EQ(rec.gestures.back().position, glm::vec2(10, 20));
}

TEST(GestureSource, SecondFingerAndMouseAreIgnoredWhileAFingerIsDown) {
    GestureSource source(1080, 1920);
    Recorder rec(source);
    source.handleEvent(fingerEvent(SDL_FINGERDOWN, 1, 0.1f, 0.1f), 0);
    source.handleEvent(fingerEvent(SDL_FINGERDOWN, 2, 0.8f, 0.8f), 0.01);
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 800, 800), 0.01);
    source.update(0.02);
    EXPECT_EQ(rec.take(), (Events{"start", "down"}));
    // The other finger and the mouse move far and lift: nothing of the first press changes.
    source.handleEvent(fingerEvent(SDL_FINGERMOTION, 2, 0.2f, 0.9f), 0.03);
    source.handleEvent(mouseMotion(10, 10), 0.03);
    source.handleEvent(fingerEvent(SDL_FINGERUP, 2, 0.2f, 0.9f), 0.04);
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 10, 10), 0.04);
    source.update(0.05);
    EXPECT_EQ(rec.take(), (Events{"down"}));
    source.handleEvent(fingerEvent(SDL_FINGERUP, 1, 0.1f, 0.1f), 0.1);
    source.update(0.1);
    EXPECT_EQ(rec.take(), (Events{"up", "tap"}));
    // Once the first finger is up, the next one is followed.
    source.handleEvent(fingerEvent(SDL_FINGERDOWN, 2, 0.5f, 0.5f), 0.2);
    source.update(0.2);
    EXPECT_EQ(rec.take(), (Events{"start", "down"}));
}

TEST(GestureSource, HandlersMayUnsubscribeAndSubscribeWhileBeingCalled) {
    GestureSource source(1080, 1920);
    std::vector<std::string> calls;
    int second = 0;
    int first = source.subscribe(GestureType::SimpleTap, [&](const Gesture&) {
        calls.push_back("first");
        source.unsubscribe(first);
        source.unsubscribe(second);
        source.subscribe(GestureType::SimpleTap, [&](const Gesture&) { calls.push_back("late"); });
    });
    second = source.subscribe(GestureType::SimpleTap,
                              [&](const Gesture&) { calls.push_back("second"); });
    source.subscribe(GestureType::SimpleTap, [&](const Gesture&) { calls.push_back("third"); });

    auto tap = [&](double t) {
        source.pointerDown(5, 5, t);
        source.pointerUp(5, 5, t);
        source.update(t);
    };
    tap(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    tap(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
}
