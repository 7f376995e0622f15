#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace game {

// A paying button's handler for one opening of its screen: the first tap
// acts, every later tap (a double tap, taps during the hide) does nothing.
// Screens wire a fresh one each time they open.
inline std::function<void()> oncePerOpening(std::function<void()> action) {
    auto done = std::make_shared<bool>(false);
    return [done, action = std::move(action)] {
        if (*done) return;
        *done = true;
        action();
    };
}

}  // namespace game
