#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameClock.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/AnalyticsBackend.h"
#include "platform/SocialSdk.h"
#include "services/AnalyticsBackendCache.h"
#include "services/AnalyticsFacade.h"
#include "services/FirstOpenReport.h"

namespace analyticstest {

// A back end that keeps what it is sent, from any thread, and answers its
// dependency check only when the test says so.
class RecordingBackend : public platform::AnalyticsBackend {
public:
    void checkDependencies(std::function<void(int status)> onAnswer) override {
        std::lock_guard lock(mutex);
        waiting.push_back(std::move(onAnswer));
    }
    void send(platform::AnalyticsRecord record) override {
        std::lock_guard lock(mutex);
        sent.push_back(std::move(record));
    }
    // Answers every check asked for so far.
    void answer(int status = 0) {
        std::vector<std::function<void(int)>> answering;
        {
            std::lock_guard lock(mutex);
            answering.swap(waiting);
        }
        for (auto& onAnswer : answering)
            onAnswer(status);
    }
    std::vector<platform::AnalyticsRecord> records() const {
        std::lock_guard lock(mutex);
        return sent;
    }
    // The names of the events sent, in order.
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const auto& record : records())
            if (record.kind == platform::AnalyticsRecord::Kind::Event) names.push_back(record.name);
        return names;
    }
    void clear() {
        std::lock_guard lock(mutex);
        sent.clear();
    }

private:
    mutable std::mutex mutex;
    std::vector<std::function<void(int)>> waiting;
    std::vector<platform::AnalyticsRecord> sent;
};

// A first-open report that keeps its calls and answers when told.
class RecordingFirstOpen : public game::FirstOpenReport {
public:
    void ReportFirstOpen(const std::string& appId, std::function<void(bool)> callback) override {
        appIds.push_back(appId);
        pending = std::move(callback);
    }
    void ReportFirstOpenATT(const std::string& appId, std::function<void(bool)> callback) override {
        appIds.push_back("ATT " + appId);
        pending = std::move(callback);
    }
    void answer(bool accepted) {
        if (auto callback = std::exchange(pending, nullptr)) callback(accepted);
    }
    std::vector<std::string> appIds;
    std::function<void(bool)> pending;
};

// One run of the app's analytics over a player's values, a clock and a
// first-open report that outlive it: the back end's cache, the social SDK and
// the façade, started and, unless asked otherwise, with the back end ready.
struct AnalyticsRun {
    AnalyticsRun(engine::PreferenceStore& prefs, const engine::Clock& clock,
                 game::FirstOpenReport& firstOpen, const std::string& link = "", bool ready = true)
        : cache(backend, clock), facade(prefs, clock, frames, cache, social, firstOpen, 1) {
        social.openUrl(link);
        facade.appId = "com.tricube.test";
        facade.start();
        if (ready) backend.answer();
    }
    engine::FrameClock frames;
    RecordingBackend backend;
    game::AnalyticsBackendCache cache;
    platform::SocialSdk social;
    game::AnalyticsFacade facade;
};

}  // namespace analyticstest
