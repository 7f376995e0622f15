#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class MainThreadDispatcher;
}

namespace platform {

// The social network's SDK as the desktop plays it: initialisation, app
// activation, app events and the two deep links. The deep link is the one
// the app was opened with (the command line's --open-url, or a link opening
// the running app); it is handed over once. The deferred deep link is the
// one an install came from, given by the setting "social.deferredLink". The
// SDK's answers come later, through the dispatcher (at once without one).
class SocialSdk {
public:
    using LinkAnswer = std::function<void(const std::string& url)>;

    // The dispatcher must outlive the SDK.
    explicit SocialSdk(engine::MainThreadDispatcher* dispatcher = nullptr);

    bool IsInitialized() const { return initialized; }
    void Init(std::function<void()> onInitialized);
    void ActivateApp() { ++activations; }
    void LogAppEvent(const std::string& name) { appEvents.push_back(name); }
    // The link the app was opened with, or an empty text; each link is handed over once.
    void GetAppLink(LinkAnswer answer);
    // The link the install came from, or an empty text.
    void FetchDeferredAppLink(LinkAnswer answer);

    // The app is opened with a link. Before the app has started it waits for
    // GetAppLink; once the app listens, the listener hears of it at once.
    void openUrl(std::string url);
    void setOpenedWithLinkListener(std::function<void()> listener) {
        openedWithLink = std::move(listener);
    }

    int activations = 0;
    std::vector<std::string> appEvents;

private:
    void answerLater(LinkAnswer answer, std::string url);

    engine::MainThreadDispatcher* dispatcher;
    bool initialized = false;
    std::optional<std::string> link;
    std::function<void()> openedWithLink;
};

}  // namespace platform
