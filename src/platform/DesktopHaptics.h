#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/HapticKind.h"
#include "platform/Listeners.h"

struct _SDL_GameController;

namespace platform {

// Haptics on the desktop: every request is counted and told to observers, and
// a connected game controller rumbles briefly. Without SDL's game-controller
// subsystem or without a controller the rumble is skipped.
class DesktopHaptics {
public:
    using Listener = std::function<void(HapticKind)>;

    DesktopHaptics() = default;
    ~DesktopHaptics();
    DesktopHaptics(const DesktopHaptics&) = delete;
    DesktopHaptics& operator=(const DesktopHaptics&) = delete;

    void play(HapticKind kind);

    int count(HapticKind kind) const { return counts[static_cast<int>(kind)]; }
    int total() const { return static_cast<int>(played.size()); }
    // Every kind asked for, oldest first.
    const std::vector<HapticKind>& history() const { return played; }

    void setRumbleEnabled(bool enabled) { rumbleEnabled = enabled; }

    int addListener(Listener listener) { return listeners.add(std::move(listener)); }
    void removeListener(int id) { listeners.remove(id); }

private:
    void rumble(HapticKind kind);
    _SDL_GameController* openController();

    std::array<int, 3> counts{};
    std::vector<HapticKind> played;
    bool rumbleEnabled = true;
    _SDL_GameController* controller = nullptr;
    Listeners<HapticKind> listeners;
};

}  // namespace platform
