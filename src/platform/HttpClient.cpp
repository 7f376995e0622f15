#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <utility>

#include "engine/core/Dispatcher.h"

namespace platform {

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The body so far, bounded: past the cap the transfer is stopped.
struct BoundedBody {
    std::string& text;
    bool tooLarge = false;
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<BoundedBody*>(target);
    if (body->text.size() + size * count > HttpClient::MaxBodyBytes) {
        body->tooLarge = true;
        return 0;
    }
    body->text.append(data, size * count);
    return size * count;
}

// Aborts the transfer once the client is going away.
int abortWhenStopping(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flag = static_cast<const std::atomic<bool>*>(stop);
    return flag && flag->load() ? 1 : 0;
}

}  // namespace

HttpClient::HttpClient(engine::MainThreadDispatcher& dispatcher) : dispatcher(dispatcher) {
    initialiseCurlOnce();
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(shared->mutex);
        shared->stopping = true;
        shared->alive = false;
    }
    for (std::thread& worker : workers)
        if (worker.joinable()) worker.join();
}

HttpResponse HttpClient::perform(const std::string& url, double timeoutSeconds,
                                 const std::atomic<bool>* stop) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "could not start a transfer";
        return response;
    }
    long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    if (timeoutMs < 1) timeoutMs = 1;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // No signals: the transfer runs on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    BoundedBody body{response.body};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(stop));
    CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        response.ok = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.error =
            body.tooLarge ? "the answer is larger than " + std::to_string(MaxBodyBytes) + " bytes"
                          : curl_easy_strerror(result);
        response.body.clear();
    }
    curl_easy_cleanup(curl);
    return response;
}

void HttpClient::get(const std::string& url, double timeoutSeconds, Done done) {
    {
        std::lock_guard lock(shared->mutex);
        ++shared->inFlight;
    }
    std::shared_ptr<Shared> state = shared;
    engine::MainThreadDispatcher* queue = &dispatcher;
    workers.emplace_back([state, queue, url, timeoutSeconds, done = std::move(done)] {
        HttpResponse response = perform(url, timeoutSeconds, &state->stopping);
        // The answer runs on the main thread, and only while the client lives.
        queue->post([state, done, response] {
            bool alive;
            {
                std::lock_guard lock(state->mutex);
                alive = state->alive;
            }
            if (alive && done) done(response);
        });
        std::lock_guard lock(state->mutex);
        --state->inFlight;
        state->idle.notify_all();
    });
}

int HttpClient::inFlight() const {
    std::lock_guard lock(shared->mutex);
    return shared->inFlight;
}

bool HttpClient::waitIdle(double seconds) {
    std::unique_lock lock(shared->mutex);
    return shared->idle.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [this] { return shared->inFlight == 0; });
}

}  // namespace platform
