/*
 * Looks up an icon's atlas cell by name in one table shared by the whole program. The first
 * look-up reads the table from the resources unless set or setFromJson filled it before. A missing
 * file or bad JSON stores an empty table, so the read is not tried again until reset.
 */
#include "engine/ui/IconTable.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace engine {

namespace {

struct State {
    bool loaded = false;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, int, std::less<>> cells;
    std::set<std::string, std::less<>> reported;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void IconTable::set(std::map<std::string, int> cells) {
    State& s = state();
    s.cells.clear();
    // The two maps differ in comparator and so in type, hence the copy entry by entry.
    for (auto& [name, cell] : cells)
        s.cells.emplace(name, cell);
    // Names unknown to the old table may be reported again for the new one.
    s.reported.clear();
    s.loaded = true;
}

bool IconTable::setFromJson(std::string_view json, std::string_view source) {
    auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::error("icon table " + std::string(source) + " is not a JSON object");
        set({});
        return false;
    }
    std::map<std::string, int> cells;
    for (auto& [name, value] : parsed.items())
        if (value.is_number_integer()) cells[name] = value.get<int>();
    set(std::move(cells));
    return true;
}

void IconTable::reset() {
    State& s = state();
    s = State{};
}

std::optional<int> IconTable::cellOf(std::string_view name) {
    State& s = state();
    if (!s.loaded) {
        if (auto text = Resources::readText(TablePath))
            setFromJson(*text, TablePath);
        else {
            Log::error("icon table " + std::string(TablePath) + " is missing");
            set({});
        }
    }
    if (auto it = s.cells.find(name); it != s.cells.end()) return it->second;
    if (s.reported.insert(std::string(name)).second)
        Log::error("unknown icon: " + std::string(name));
    return std::nullopt;
}

}  // namespace engine
