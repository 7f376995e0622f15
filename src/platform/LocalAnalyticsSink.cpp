#include "platform/LocalAnalyticsSink.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/res/Settings.h"

namespace platform {

LocalAnalyticsSink::Config LocalAnalyticsSink::Config::fromSettings(std::filesystem::path folder) {
    // The built-in defaults are the Config's own; a setting present replaces one.
    Config config;
    config.folder = std::move(folder);
    double keep =
        engine::Settings::getNumber("analytics.keepEvents", static_cast<double>(config.keepLast));
    config.keepLast = keep < 1 ? 1 : static_cast<std::size_t>(keep);
    config.readyDelaySeconds =
        engine::Settings::getNumber("analytics.readyDelaySeconds", config.readyDelaySeconds);
    return config;
}

LocalAnalyticsSink::LocalAnalyticsSink(Config config, engine::MainThreadDispatcher* dispatcher)
    : config(std::move(config)), dispatcher(dispatcher) {
    if (this->config.folder.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(this->config.folder, ignored);
    path = this->config.folder / this->config.fileName;
    file.open(path, std::ios::app | std::ios::binary);
    if (!file) {
        engine::Log::error("analytics file could not be opened: " + path.string());
        path.clear();
    }
}

LocalAnalyticsSink::~LocalAnalyticsSink() {
    {
        std::lock_guard lock(stopMutex);
        stopping = true;
    }
    stopSignal.notify_all();
    for (std::thread& thread : answerThreads)
        thread.join();
}

void LocalAnalyticsSink::checkDependencies(std::function<void(int status)> onAnswer) {
    auto delay =
        std::chrono::duration<double>(config.readyDelaySeconds < 0 ? 0 : config.readyDelaySeconds);
    int status = config.dependencyStatus;
    answerThreads.emplace_back([this, delay, status, onAnswer = std::move(onAnswer)] {
        {
            std::unique_lock lock(stopMutex);
            if (stopSignal.wait_for(lock, delay, [this] { return stopping; })) return;
        }
        isReady = status == 0;
        // The answer holds only what it needs, so it may run after the sink is gone.
        if (!onAnswer) return;
        if (dispatcher)
            dispatcher->post([onAnswer, status] { onAnswer(status); });
        else
            onAnswer(status);
    });
}

void LocalAnalyticsSink::logEvent(std::string_view name, const AnalyticsParams& params) {
    AnalyticsRecord entry;
    entry.kind = AnalyticsRecord::Kind::Event;
    entry.name = name;
    entry.params = params;
    record(std::move(entry));
}

void LocalAnalyticsSink::setUserProperty(std::string_view name, std::string_view value) {
    AnalyticsRecord entry;
    entry.kind = AnalyticsRecord::Kind::UserProperty;
    entry.name = name;
    entry.value = value;
    record(std::move(entry));
}

void LocalAnalyticsSink::record(AnalyticsRecord entry) {
    std::lock_guard lock(recordsMutex);
    entry.sequence = nextSequence++;
    if (file) {
        // One flushed line per record: a crash loses at most the line being written.
        file << toJsonLine(entry) << '\n';
        file.flush();
    }
    kept.push_back(std::move(entry));
    while (kept.size() > config.keepLast)
        kept.pop_front();
}

std::vector<AnalyticsRecord> LocalAnalyticsSink::recent() const {
    std::lock_guard lock(recordsMutex);
    return {kept.begin(), kept.end()};
}

std::string LocalAnalyticsSink::toJsonLine(const AnalyticsRecord& record) {
    nlohmann::ordered_json line;
    line["seq"] = record.sequence;
    if (record.kind == AnalyticsRecord::Kind::UserProperty) {
        line["user_property"] = record.name;
        line["value"] = record.value;
    } else {
        line["event"] = record.name;
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [key, value] : record.params)
            std::visit([&params, &key](const auto& v) { params[key] = v; }, value);
        line["params"] = std::move(params);
    }
    // Texts that are not valid UTF-8 are written with replacement characters
    // rather than failing the whole line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform
