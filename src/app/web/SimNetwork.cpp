#include "app/SimNetwork.h"

// The simulator's network in the browser: a page cannot listen on a port, so
// no stand-in server runs. The modes still set what the device reports; the
// probe asks the page's own server, and no first-open report is sent.
namespace httplib {
// The header names the desktop's server; the page never makes one.
class Server {};
}  // namespace httplib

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

SimNetwork::SimNetwork() = default;

SimNetwork::~SimNetwork() = default;

void SimNetwork::setMode(Mode mode) {
    current = mode;
}

NetworkUtils::Config SimNetwork::config() const {
    NetworkUtils::Config c;
    c.probeUrl = "index.html";
    c.requestTimeoutSeconds = TimeoutSeconds;
    c.probeTimeoutSeconds = TimeoutSeconds;
    return c;
}

platform::Reachability SimNetwork::reachability() const {
    return current == Mode::Down ? platform::Reachability::NotReachable
                                 : platform::Reachability::LocalNetwork;
}

std::vector<std::string> SimNetwork::takeRequests() {
    return {};
}

void SimNetwork::startServer() {}

void SimNetwork::stopServer() {}

}  // namespace game
