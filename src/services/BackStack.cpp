#include "services/BackStack.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace game {

void BackStack::push(const void* owner, Layer layer, Back back) {
    remove(owner);
    auto above = std::find_if(entries.begin(), entries.end(),
                              [layer](const Entry& entry) { return entry.layer > layer; });
    entries.insert(above, Entry{owner, layer, std::move(back)});
}

void BackStack::remove(const void* owner) {
    std::erase_if(entries, [owner](const Entry& entry) { return entry.owner == owner; });
}

void BackStack::follow(const void* owner, bool open, Layer layer, Back back) {
    if (!open)
        remove(owner);
    else if (!contains(owner))
        push(owner, layer, std::move(back));
}

const void* BackStack::top() {
    return entries.empty() ? nullptr : entries.back().owner;
}

const void* BackStack::topOf(Layer layer) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->layer == layer) return it->owner;
    return nullptr;
}

bool BackStack::back() {
    if (entries.empty()) return false;
    // A copy: the back may close the window and take it off.
    Back back = entries.back().back;
    if (back) back();
    return true;
}

void BackStack::press(engine::Button* button) {
    if (button && button->interactable && button->node()->activeInHierarchy()) button->click();
}

bool BackStack::contains(const void* owner) {
    return std::any_of(entries.begin(), entries.end(),
                       [owner](const Entry& entry) { return entry.owner == owner; });
}

}  // namespace game
