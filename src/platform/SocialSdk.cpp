/*
 * Keeps the link the app was opened with until it is asked for, and gives callbacks to the
 * dispatcher when there is one, else runs them directly.
 */
#include "platform/SocialSdk.h"

#include <utility>

#include "engine/core/Dispatcher.h"
#include "engine/res/Settings.h"

namespace platform {

SocialSdk::SocialSdk(engine::MainThreadDispatcher* dispatcher) : dispatcher(dispatcher) {}

void SocialSdk::Init(std::function<void()> onInitialized) {
    initialized = true;
    if (!onInitialized) return;
    if (dispatcher)
        dispatcher->post(std::move(onInitialized));
    else
        onInitialized();
}

void SocialSdk::GetAppLink(LinkAnswer answer) {
    answerLater(std::move(answer), std::exchange(link, std::nullopt).value_or(""));
}

void SocialSdk::FetchDeferredAppLink(LinkAnswer answer) {
    answerLater(std::move(answer), engine::Settings::getString("social.deferredLink"));
}

void SocialSdk::openUrl(std::string url) {
    if (url.empty()) return;
    // The link is stored before the listener runs, so a GetAppLink called from the listener finds
    // it. A link not yet handed over is replaced by the newer one.
    link = std::move(url);
    if (openedWithLink) openedWithLink();
}

void SocialSdk::answerLater(LinkAnswer answer, std::string url) {
    if (!answer) return;
    if (dispatcher)
        dispatcher->post([answer = std::move(answer), url = std::move(url)] { answer(url); });
    else
        answer(url);
}

}  // namespace platform
