#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// One value of an analytics event: text, a whole number or a decimal number.
using EventValue = std::variant<std::string, std::int64_t, double>;

// An event's parameters: typed values under text keys, in the order they were
// given, as the back end receives them. Reads like the map it replaces
// (at, find, count, operator[], iteration over key-value pairs) and is built
// the same way: {{"stage", "7"}, {"stars", std::int64_t(12)}}. A key holds one
// value: in the brace form a key given twice keeps its first value, as in a
// map; set() replaces a value in its place.
class EventParams {
public:
    using Entry = std::pair<std::string, EventValue>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    EventParams() = default;
    EventParams(std::initializer_list<Entry> entries);

    // The value of key; throws std::out_of_range when there is none.
    const EventValue& at(std::string_view key) const;
    const_iterator find(std::string_view key) const;
    iterator find(std::string_view key);
    std::size_t count(std::string_view key) const { return find(key) == end() ? 0 : 1; }
    bool contains(std::string_view key) const { return count(key) == 1; }
    // The value of key, added at the end (empty text) when there is none.
    EventValue& operator[](std::string_view key);
    // Adds key at the end unless it is there; true when it was added.
    bool emplace(std::string key, EventValue value);
    // Sets key's value, in its place or at the end.
    void set(std::string key, EventValue value);

    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    // The entries in order, as the back end takes them.
    const std::vector<Entry>& items() const { return entries; }

    friend bool operator==(const EventParams&, const EventParams&) = default;

private:
    std::vector<Entry> entries;
};

}  // namespace game
