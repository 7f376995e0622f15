#pragma once

#include <string>

namespace engine {

// Stops the game, naming the link that was reached before anything was put
// behind it: a part of the scene was never built or was already torn down.
[[noreturn]] void missingLink(const char* name);

// The handle by which one part of the game reaches another that the scene
// built (a screen's, a manager's or a service's `Instance`). Reaching through
// it while nothing is linked stops at once with the link's name, so a part
// that was never wired fails where it is called instead of doing nothing.
// Only the scene's assembly, its start-up check and the claims that set and
// clear a handle ask whether anything is linked (`linked()`).
template <typename T>
class Link {
public:
    explicit constexpr Link(const char* name) : name(name) {}
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    Link& operator=(T* to) {
        target = to;
        return *this;
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    T& get() const {
        if (!target) missingLink(name);
        return *target;
    }

    // What the handle points at now, or none.
    T* linked() const { return target; }
    bool operator==(const T* other) const { return target == other; }
    const char* linkName() const { return name; }

private:
    T* target = nullptr;
    const char* name;
};

}  // namespace engine
