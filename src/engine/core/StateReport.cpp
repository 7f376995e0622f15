/*
 * Living reports add themselves to one shared list and leave it when destroyed; reportAll walks it
 * to fill the state.
 */
#include "engine/core/StateReport.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

namespace {

// The reports alive now, in the order they were made.
std::vector<const StateReport*>& listed() {
    // Built on first use, so even a report constructed during static initialisation finds it
    // ready.
    static std::vector<const StateReport*> reports;
    return reports;
}

}  // namespace

StateReport::StateReport() {
    listed().push_back(this);
}

// A copy has its own address, so it needs its own entry.
StateReport::StateReport(const StateReport&) : StateReport() {}

StateReport::~StateReport() {
    auto& reports = listed();
    reports.erase(std::remove(reports.begin(), reports.end(), this), reports.end());
}

void StateReport::reportAll(nlohmann::json& state, const StateView& view) {
    // reportState must not create or destroy reports: that would invalidate this loop's iterators.
    for (const StateReport* report : listed())
        report->reportState(state, view);
}

nlohmann::json StateReport::pixels(glm::vec2 point) {
    return {pixels(point.x), pixels(point.y)};
}

double StateReport::pixels(float length) {
    // 12.34 gives 123.4, rounds to 123 and returns 12.3.
    return std::round(length * 10.0) / 10.0;
}

}  // namespace engine
