#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A small list of observers that the desktop stand-ins tell about what they do
// (an ad closed, a purchase went through). A listener may add or remove
// listeners while it is being told; the change counts from the next notify.
template <typename... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the id to remove it with; never 0.
    int add(Listener listener) {
        entries.push_back({nextId, std::move(listener)});
        return nextId++;
    }
    void remove(int id) {
        std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
    }
    bool empty() const { return entries.empty(); }

    void notify(Args... args) const {
        // A copy, so listeners may change the list while they run.
        const std::vector<Entry> current = entries;
        for (const Entry& entry : current)
            if (entry.listener) entry.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> entries;
    int nextId = 1;
};

}  // namespace platform
