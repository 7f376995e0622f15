#pragma once

#include <functional>
#include <memory>

namespace engine {

// The click handler of a button that spends coins or money. A window wires its
// buttons anew each time it opens; from then on this handler acts at most once,
// however fast the button is tapped while the window closes. `spend` returns
// whether it spent: a tap that only sent the player to the shop leaves the
// button armed.
inline std::function<void()> spendOnce(std::function<bool()> spend) {
    auto spent = std::make_shared<bool>(false);
    return [spent, spend = std::move(spend)] {
        if (*spent) return;
        *spent = spend();
    };
}

// The same for a button whose every tap spends: the first tap acts, every later
// one (a double tap, taps during the hide) does nothing.
inline std::function<void()> actOnce(std::function<void()> action) {
    return spendOnce([action = std::move(action)] {
        action();
        return true;
    });
}

}  // namespace engine
