#include "app/SimNetwork.h"

// The simulator's network in the browser: a page cannot listen on a port, so
// no stand-in server runs. The modes still set what the device reports; the
// probe asks the page's own server, and no first-open report is sent.
namespace httplib {
// The header names the desktop's server; the page never makes one.
class Server {};
}  // namespace httplib

namespace game {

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
