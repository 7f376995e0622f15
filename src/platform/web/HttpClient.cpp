#include "platform/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Dispatcher.h"

// In the browser a GET is the browser's own fetch: it runs beside the page
// with no thread of ours, and its answer arrives on the main thread between
// frames. A page may only read answers from servers that allow it (CORS);
// any other request comes back as a failed transfer.
namespace platform {

namespace {

// What one request keeps until its answer: the client's shared state (to
// know whether the client still lives) and the caller's callback.
struct PendingGet {
    std::shared_ptr<void> state;
    HttpClient::Done done;
    std::function<bool()> alive;
    std::function<void()> finished;
};

void answer(emscripten_fetch_t* fetch, bool transferred) {
    auto* pending = static_cast<PendingGet*>(fetch->userData);
    HttpResponse response;
    // Any HTTP status is an answer (fetch calls an error status an error); a
    // status of 0 is the browser refusing or failing the transfer.
    response.ok = fetch->status != 0;
    response.status = fetch->status;
    if (!response.ok) {
        response.error = "the browser could not fetch " + std::string(fetch->url);
    } else if (fetch->numBytes > HttpClient::MaxBodyBytes) {
        // Never copied into the game's memory.
        response.ok = false;
        response.error =
            "the answer is larger than " + std::to_string(HttpClient::MaxBodyBytes) + " bytes";
    } else if (transferred && fetch->data)
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    pending->finished();
    if (pending->alive() && pending->done) pending->done(response);
    emscripten_fetch_close(fetch);
    delete pending;
}

}  // namespace

HttpClient::HttpClient(engine::MainThreadDispatcher& dispatcher) : dispatcher(dispatcher) {}

HttpClient::~HttpClient() {
    shared->stopping = true;
    shared->alive = false;
}

HttpResponse HttpClient::perform(const std::string& url, double, const std::atomic<bool>*) {
    // The page cannot wait for a transfer: only get() sends requests here.
    HttpResponse response;
    response.error = "the browser build sends no blocking request: " + url;
    return response;
}

void HttpClient::get(const std::string& url, double timeoutSeconds, Done done) {
    std::shared_ptr<Shared> state = shared;
    ++state->inFlight;
    auto* pending = new PendingGet{state, std::move(done), [state] { return state->alive; },
                                   [state] { --state->inFlight; }};
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, timeoutSeconds * 1000));
    attributes.userData = pending;
    attributes.onsuccess = [](emscripten_fetch_t* fetch) { answer(fetch, true); };
    attributes.onerror = [](emscripten_fetch_t* fetch) { answer(fetch, false); };
    emscripten_fetch(&attributes, url.c_str());
}

int HttpClient::inFlight() const {
    return shared->inFlight;
}

bool HttpClient::waitIdle(double) {
    // Answers come only once the page returns to the browser: nothing to wait for here.
    return shared->inFlight == 0;
}

}  // namespace platform
