/*
 * Runs an HTTP server on the loopback address in a thread of its own, and starts or stops it as
 * the mode changes. The handlers note each request's target and then answer, or hold the answer in
 * slow mode, while takeRequests hands the noted targets over and empties the list. The mutex
 * guards that list and the stopping flag.
 */
#include "app/SimNetwork.h"

#include <httplib.h>

#include <chrono>

namespace game {

namespace {

constexpr const char* FirstOpenAnswer = R"({"status":0,"msg":"ok"})";

}  // namespace

SimNetwork::SimNetwork() {
    startServer();
}

SimNetwork::~SimNetwork() {
    stopServer();
}

void SimNetwork::setMode(Mode mode) {
    current = mode;
    // Down and unreachable refuse every connection: nothing listens.
    bool listening = mode == Mode::Up || mode == Mode::Slow;
    // Going between up and slow leaves the server running, as the handlers look at the mode for
    // each request.
    if (listening && !server)
        startServer();
    else if (!listening && server)
        stopServer();
}

NetworkUtils::Config SimNetwork::config() const {
    NetworkUtils::Config c;
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    c.endpoint = base;
    c.probeUrl = base + "/generate_204";
    c.requestTimeoutSeconds = TimeoutSeconds;
    c.probeTimeoutSeconds = TimeoutSeconds;
    return c;
}

// Unreachable still reports a local network: the device looks connected although its connections
// are refused.
platform::Reachability SimNetwork::reachability() const {
    return current == Mode::Down ? platform::Reachability::NotReachable
                                 : platform::Reachability::LocalNetwork;
}

std::vector<std::string> SimNetwork::takeRequests() {
    std::lock_guard lock(mutex);
    std::vector<std::string> taken;
    taken.swap(received);
    return taken;
}

void SimNetwork::startServer() {
    server = std::make_unique<httplib::Server>();
    {
        std::lock_guard lock(mutex);
        stopping = false;
    }
    auto answer = [this](const httplib::Request& request, httplib::Response& response, int status,
                         const char* body) {
        // The wait gives the mutex up, so takeRequests and stopServer can get in while an answer
        // is held. It lasts 2 seconds against the client's 1, unless a stop ends it sooner.
        std::unique_lock lock(mutex);
        received.push_back(request.target);
        if (current == Mode::Slow)
            letGo.wait_for(lock, std::chrono::duration<double>(TimeoutSeconds + 1),
                           [this] { return stopping; });
        response.status = status;
        if (body) response.set_content(body, "application/json");
    };
    server->Get("/generate_204",
                [answer](const httplib::Request& request, httplib::Response& response) {
                    answer(request, response, 204, nullptr);
                });
    server->Get(R"(/tracker/firstopen/.*)",
                [answer](const httplib::Request& request, httplib::Response& response) {
                    answer(request, response, 200, FirstOpenAnswer);
                });
    // The same port again after a stop, so the addresses handed out stay right.
    if (port == 0)
        port = server->bind_to_any_port("127.0.0.1");
    else
        server->bind_to_port("127.0.0.1", port);
    serving = std::thread([this] { server->listen_after_bind(); });
    // A stop before the server runs would be lost, and it would serve for ever.
    while (!server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SimNetwork::stopServer() {
    if (!server) return;
    {
        // Setting the flag under the mutex means a handler about to wait cannot miss it. Held
        // handlers must be let go before the join, or stopping would last until their waits ran
        // out.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    letGo.notify_all();
    server->stop();
    if (serving.joinable()) serving.join();
    server.reset();
}

}  // namespace game
