#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/DesktopDevice.h"
#include "services/NetworkUtils.h"

namespace httplib {
class Server;
}

namespace game {

// The simulator's network: a small HTTP server on 127.0.0.1 that plays the
// tracking endpoint and the probe address, and the device's reachability.
//   up          - the device has a network; the server answers at once
//   down        - no network at all (airplane mode); nothing answers
//   unreachable - the device has a network but the server cannot be reached
//   slow        - the server holds every answer past the client's timeout
class SimNetwork : public platform::DesktopDevice {
public:
    enum class Mode { Up, Down, Unreachable, Slow };
    static std::optional<Mode> modeFromName(std::string_view name);
    static const char* modeName(Mode mode);

    // Requests the simulated network gives up on after this long.
    static constexpr double TimeoutSeconds = 1.0;

    SimNetwork();
    ~SimNetwork() override;
    SimNetwork(const SimNetwork&) = delete;
    SimNetwork& operator=(const SimNetwork&) = delete;

    void setMode(Mode mode);
    Mode mode() const { return current; }
    // The addresses of this server, with the short timeouts.
    NetworkUtils::Config config() const;

    platform::Reachability reachability() const override;

    // The requests the server received since the last call, as path and query.
    std::vector<std::string> takeRequests();

private:
    void startServer();
    void stopServer();

    Mode current = Mode::Up;
    int port = 0;
    std::unique_ptr<httplib::Server> server;
    std::thread serving;
    // Held answers of the slow mode are let go when the server stops.
    std::mutex mutex;
    std::condition_variable letGo;
    bool stopping = false;
    std::vector<std::string> received;
};

}  // namespace game
