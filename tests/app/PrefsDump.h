#pragma once

#include <filesystem>
#include <map>
#include <string>

// Every row of a prefs file as "kind value" by key, read on a read-only
// connection of its own (it sees what the game has stored, WAL included).
// Floats are written "%.9g", the same text a float round-trips through.
class PrefsDump {
public:
    using Rows = std::map<std::string, std::string>;

    static Rows read(const std::filesystem::path& file);
    static std::string floatText(float value);
    // The keys whose rows differ, with both sides, for a failure message.
    static std::string difference(const Rows& actual, const Rows& expected);
};
