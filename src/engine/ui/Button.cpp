/*
 * Keeps click handlers in the order added and runs them that way; setting an empty one leaves
 * none.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::setOnClick(Handler handler) {
    onClick.clear();
    addOnClick(std::move(handler));
}

void Button::addOnClick(Handler handler) {
    if (handler) onClick.push_back(std::move(handler));
}

void Button::click() {
    auto handlers = onClick;
    for (auto& handler : handlers)
        handler();
}

}  // namespace engine
