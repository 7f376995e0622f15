#pragma once

#include <map>
#include <string>
#include <string_view>

namespace game {

// The query of a link as key -> value. The query is what follows the first
// "?" up to a "#"; parts are split on "&" and ";" and each on "=", empty
// pieces left out; a key without a value has empty text, a value holding "="
// keeps it, and a key given twice has its values joined with ",". Keys and
// values are percent-decoded; an escape that is not one stays as written, and
// control characters are dropped. A link longer than MaxLinkLength is not read.
std::map<std::string, std::string> ParseQueryParameters(std::string_view url);

inline constexpr std::size_t MaxLinkLength = 4096;

}  // namespace game
