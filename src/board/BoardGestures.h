#pragma once

#include <array>

#include "engine/input/Gesture.h"
#include "engine/input/GestureSource.h"

namespace game {

// The board's gesture subscriptions: at most one handler per kind of gesture,
// so subscribing twice keeps the first, and all of them can go at once (a
// level ends, the board goes).
class BoardGestures {
public:
    // source: the board context's gesture source (may be none, and may be
    // set after the board is built).
    explicit BoardGestures(engine::GestureSource* const& source) : source(source) {}

    void subscribe(engine::GestureType type, engine::GestureSource::Handler handler);
    void unsubscribe(engine::GestureType type);
    bool isSubscribed(engine::GestureType type) const;
    void unsubscribeAll();

    // Every kind of gesture the board takes.
    static constexpr engine::GestureType All[] = {
        engine::GestureType::SimpleTap,  engine::GestureType::TouchUp,
        engine::GestureType::Drag,       engine::GestureType::DragEnd,
        engine::GestureType::TouchStart, engine::GestureType::DragStart,
        engine::GestureType::TouchDown};

private:
    static int indexOf(engine::GestureType type) { return static_cast<int>(type); }

    engine::GestureSource* const& source;
    std::array<int, 7> tokens{};
};

}  // namespace game
