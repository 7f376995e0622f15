#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A typed event parameter: text, whole number or decimal number.
using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
// Event parameters in the order they were given.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// One thing handed to the analytics back end: an event with its parameters,
// or a user property with its value, stamped with the moment the game gave it.
struct AnalyticsRecord {
    enum class Kind { Event, UserProperty };
    Kind kind = Kind::Event;
    // The store's running number, from 1; 0 until stored.
    std::int64_t sequence = 0;
    std::string name;
    AnalyticsParams params;  // events
    std::string value;       // user properties
    std::int64_t utcMilliseconds = 0;
    // The local date and time, "YYYY-MM-DD HH:MM:SS".
    std::string localTime;

    static AnalyticsRecord event(std::string name, AnalyticsParams params = {});
    static AnalyticsRecord userProperty(std::string name, std::string value);

    // "text", "int" or "float".
    static const char* typeName(const AnalyticsValue& value);
    // The parameters as a JSON array of {"key", "type", "value"}, in order: a
    // reader sees each value's type and order whatever its JSON library does
    // with objects.
    static nlohmann::ordered_json paramsJson(const AnalyticsParams& params);
    // One line of the readable export: seq, time, then the event and its
    // parameters or the user property and its value.
    std::string toJsonLine() const;
};

}  // namespace platform
