#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>

namespace game {

// The gesture events the board listens to.
enum class GestureKind { SimpleTap, TouchUp, Drag, DragEnd, TouchStart, DragStart, TouchDown };

struct Gesture {
    glm::vec2 position{0};  // screen pixels
};

// The board's view of the gesture source: handlers come and go by token.
class GestureHub {
public:
    using Handler = std::function<void(const Gesture&)>;
    virtual ~GestureHub() = default;
    virtual int subscribe(GestureKind kind, Handler handler) = 0;
    virtual void unsubscribe(int token) = 0;
};

// Keeps handlers and calls them when told; tests raise events through it.
class LocalGestureHub : public GestureHub {
public:
    int subscribe(GestureKind kind, Handler handler) override {
        handlers[nextToken] = {kind, std::move(handler)};
        return nextToken++;
    }
    void unsubscribe(int token) override { handlers.erase(token); }

    void raise(GestureKind kind, glm::vec2 position) {
        // Copy first: a handler may change the subscriptions.
        auto current = handlers;
        for (auto& [token, entry] : current)
            if (entry.first == kind && handlers.count(token)) entry.second(Gesture{position});
    }
    int count(GestureKind kind) const {
        int n = 0;
        for (auto& [token, entry] : handlers)
            if (entry.first == kind) ++n;
        return n;
    }

private:
    std::map<int, std::pair<GestureKind, Handler>> handlers;
    int nextToken = 1;
};

}  // namespace game
