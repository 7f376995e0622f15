#pragma once

#include <functional>
#include <vector>

namespace engine {
class Button;
}

namespace game {

// What back (Esc, the phone's back key) goes to: everything open that back can
// close, in the order it opened. The game's pop-ups come and go in that order;
// a full-screen ad lies above every pop-up and the store's own dialog above
// the ad, whenever they opened, as they cover them on screen.
class BackStack {
public:
    // Bottom first.
    enum class Layer { Window, FullScreenAd, StoreDialog };
    using Back = std::function<void()>;

    // Puts owner on top of its layer (it comes up from where it was, if open).
    static void push(const void* owner, Layer layer, Back back);
    static void remove(const void* owner);
    // Keeps owner open (on top of its layer when it opens) or closed.
    static void follow(const void* owner, bool open, Layer layer, Back back);

    // What back goes to now; none when nothing is open.
    static const void* top();
    // The one on top of a layer, whatever lies above it.
    static const void* topOf(Layer layer);
    // Runs the top one's back; false when nothing is open.
    static bool back();
    // Presses a button as back does: only while it shows and takes taps.
    static void press(engine::Button* button);

private:
    struct Entry {
        const void* owner;
        Layer layer;
        Back back;
    };
    static bool contains(const void* owner);

    // Bottom first: by layer, then in the order they opened.
    static inline std::vector<Entry> entries;
};

}  // namespace game
