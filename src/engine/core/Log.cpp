#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
    LogLevel echoLevel = std::getenv("TRICUBE_DEBUG") ? LogLevel::Debug : LogLevel::Warning;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    LogLine line{level, std::string(text)};
    std::vector<Sink> sinks;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
        echo = s.echo && level >= s.echoLevel;
    }
    if (echo) std::fprintf(stderr, "[%s] %s\n", logLevelName(level), line.text.c_str());
    for (auto& sink : sinks)
        sink(line);
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& entry) { return entry.first == id; });
}

void Log::setEchoLevel(LogLevel lowest) {
    std::lock_guard lock(state().mutex);
    state().echoLevel = lowest;
}

void Log::setEchoEnabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().echo = enabled;
}

LogCapture::LogCapture() {
    sinkId = Log::addSink([this](const LogLine& line) { captured.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::removeSink(sinkId);
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& line : captured)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (auto& line : captured)
        if (line.level == level && line.text == text) return true;
    return false;
}

}  // namespace engine
