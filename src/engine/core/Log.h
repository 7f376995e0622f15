#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log: error, warning, info and debug lines. Every line goes to the
// registered sinks; warnings and errors are echoed to standard error unless muted.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void write(LogLevel level, std::string_view text);

    static int addSink(Sink sink);
    static void removeSink(int id);

    // Which levels reach standard error: Warning by default, Debug with TRICUBE_DEBUG set.
    static void setEchoLevel(LogLevel lowest);
    static void setEchoEnabled(bool enabled);
};

// Collects every log line while it lives; tests assert on the exact texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return captured; }
    std::vector<std::string> texts(LogLevel level) const;
    bool contains(LogLevel level, std::string_view text) const;
    void clear() { captured.clear(); }

private:
    std::vector<LogLine> captured;
    int sinkId;
};

const char* logLevelName(LogLevel level);

}  // namespace engine
