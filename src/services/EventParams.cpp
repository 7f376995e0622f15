#include "services/EventParams.h"

#include <algorithm>
#include <stdexcept>

namespace game {

EventParams::EventParams(std::initializer_list<Entry> given) {
    entries.reserve(given.size());
    for (const Entry& entry : given)
        emplace(entry.first, entry.second);
}

const EventValue& EventParams::at(std::string_view key) const {
    auto found = find(key);
    if (found == end()) throw std::out_of_range("no event parameter " + std::string(key));
    return found->second;
}

EventParams::const_iterator EventParams::find(std::string_view key) const {
    return std::find_if(entries.begin(), entries.end(),
                        [key](const Entry& entry) { return entry.first == key; });
}

EventParams::iterator EventParams::find(std::string_view key) {
    return std::find_if(entries.begin(), entries.end(),
                        [key](const Entry& entry) { return entry.first == key; });
}

EventValue& EventParams::operator[](std::string_view key) {
    auto found = find(key);
    if (found != end()) return found->second;
    entries.emplace_back(std::string(key), EventValue());
    return entries.back().second;
}

bool EventParams::emplace(std::string key, EventValue value) {
    if (find(key) != end()) return false;
    entries.emplace_back(std::move(key), std::move(value));
    return true;
}

void EventParams::set(std::string key, EventValue value) {
    auto found = find(key);
    if (found != end())
        found->second = std::move(value);
    else
        entries.emplace_back(std::move(key), std::move(value));
}

}  // namespace game
