#include "app/SimNetwork.h"

// The simulated network's modes by name, as the "net" command and the state
// give them; the same for the desktop's network and the browser's.
namespace game {

std::optional<SimNetwork::Mode> SimNetwork::modeFromName(std::string_view name) {
    for (Mode mode : {Mode::Up, Mode::Down, Mode::Unreachable, Mode::Slow})
        if (name == modeName(mode)) return mode;
    return std::nullopt;
}

const char* SimNetwork::modeName(Mode mode) {
    switch (mode) {
        case Mode::Up:
            return "up";
        case Mode::Down:
            return "down";
        case Mode::Unreachable:
            return "unreachable";
        case Mode::Slow:
            return "slow";
    }
    return "?";
}

}  // namespace game
