#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/AnalyticsRecord.h"

namespace platform {

// The limits analytics back ends hold events and user properties to. A
// record that breaks one is brought within them the way such a back end does
// (a bad event name is refused, extra or badly named parameters are left
// out, long texts are cut) and every breach is named, for the log.
class AnalyticsLimits {
public:
    static constexpr std::size_t MaxEventName = 40;
    static constexpr std::size_t MaxParams = 25;
    static constexpr std::size_t MaxParamKey = 40;
    static constexpr std::size_t MaxTextValue = 100;
    static constexpr std::size_t MaxPropertyName = 24;
    static constexpr std::size_t MaxPropertyValue = 36;

    // Brings the record within the limits; false when it cannot be sent at
    // all. `problems` gets one line per breach.
    static bool apply(AnalyticsRecord& record, std::vector<std::string>& problems);

    // Letters, digits and "_", starting with a letter.
    static bool isValidName(const std::string& name);
    // The length in characters (UTF-8 code points), not bytes.
    static std::size_t characters(const std::string& text);
    // The first `count` characters, never cutting one in half.
    static std::string firstCharacters(const std::string& text, std::size_t count);
};

}  // namespace platform
