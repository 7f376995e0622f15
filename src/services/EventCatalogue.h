#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/EventParams.h"

namespace game {

// The type of an event parameter's value.
enum class ParamType { Text, Integer, Decimal };

// One parameter of an event: its key, its type, and whether it may be left out.
struct ParamSpec {
    std::string key;
    ParamType type = ParamType::Text;
    bool optional = false;
};

// One event the game sends and its parameters, in the order they are sent.
struct EventSpec {
    std::string name;
    std::vector<ParamSpec> params;
};

// Every analytics event the game and its façades send, with the parameter
// keys and types of each, in order.
class EventCatalogue {
public:
    static const std::vector<EventSpec>& events();
    // The event of that name, or nothing.
    static const EventSpec* find(std::string_view name);
    // What the event breaks of the catalogue, one line each (an unknown name;
    // a key missing, unknown, out of order or of another type); empty when it
    // keeps to it.
    static std::vector<std::string> check(std::string_view name, const EventParams& params);

    static ParamType typeOf(const EventValue& value);
    static const char* typeName(ParamType type);
};

}  // namespace game
