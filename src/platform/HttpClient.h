#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class MainThreadDispatcher;
}

namespace platform {

// What a GET came back with. `ok` says the transfer itself went through (an
// answer arrived, whatever its HTTP status); `error` says why not.
struct HttpResponse {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
};

// Simple GET requests over libcurl. Each runs on a thread of its own, bounded
// by its timeout, and its answer is queued onto the main thread through the
// dispatcher. Destroying the client stops the transfers under way and waits
// for their threads; answers not yet run are dropped, never run late.
class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;
    // Every answer the game asks for is a few bytes of JSON: a larger one is
    // stopped at this size and fails, so it never fills memory.
    static constexpr std::size_t MaxBodyBytes = 64 * 1024;

    explicit HttpClient(engine::MainThreadDispatcher& dispatcher);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void get(const std::string& url, double timeoutSeconds, Done done);

    // Requests whose answers are not queued yet.
    int inFlight() const;
    // Waits until every request under way has queued its answer, at most
    // `seconds`; true when none is left.
    bool waitIdle(double seconds);

    // The transfer itself, on the calling thread (the worker threads run it).
    static HttpResponse perform(const std::string& url, double timeoutSeconds,
                                const std::atomic<bool>* stop = nullptr);

private:
    struct Shared {
        mutable std::mutex mutex;
        std::condition_variable idle;
        int inFlight = 0;
        std::atomic<bool> stopping = false;
        bool alive = true;
    };

    engine::MainThreadDispatcher& dispatcher;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::vector<std::thread> workers;
};

}  // namespace platform
