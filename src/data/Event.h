#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

// A multicast event of the game's static stores: listeners subscribe with a
// callback and get an id back to unsubscribe with. A raise calls every
// listener subscribed at that moment, so a listener may unsubscribe itself.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener listener) {
        int id = nextId++;
        listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void remove(int id) {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void clear() { listeners.clear(); }
    bool hasListeners() const { return !listeners.empty(); }

    void raise(Args... args) const {
        auto current = listeners;
        for (auto& [id, listener] : current)
            listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
};

}  // namespace game
