#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game::testing {

// An HTTP server on 127.0.0.1 inside the test: it writes down every GET it
// receives and answers with the status and body the test sets, after the
// delay the test sets (a held answer is let go when the server stops).
class LocalHttpServer {
public:
    struct Received {
        std::string path;
        std::string target;
        // The query's parameters, decoded.
        std::multimap<std::string, std::string> params;
    };

    LocalHttpServer() {
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex);
            received.push_back(
                {request.path, request.target, {request.params.begin(), request.params.end()}});
            letGo.wait_for(lock, std::chrono::duration<double>(delaySeconds),
                           [this] { return stopping; });
            response.status = status;
            response.set_content(body, "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
        // A stop before the server runs would be lost, and it would serve for ever.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() { stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Stops answering; connections are refused from then on.
    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        letGo.notify_all();
        server.stop();
        if (serving.joinable()) serving.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::vector<Received> requests() {
        std::lock_guard lock(mutex);
        return received;
    }
    void answer(int httpStatus, std::string text, double delay = 0) {
        std::lock_guard lock(mutex);
        status = httpStatus;
        body = std::move(text);
        delaySeconds = delay;
    }

    int port = 0;

private:
    httplib::Server server;
    std::thread serving;
    std::mutex mutex;
    std::condition_variable letGo;
    bool stopping = false;
    int status = 200;
    std::string body = R"({"status":0,"msg":"ok"})";
    double delaySeconds = 0;
    std::vector<Received> received;
};

}  // namespace game::testing
