#include "services/EventCatalogue.h"

#include <algorithm>

#include "services/UAC25Record.h"

namespace game {

namespace {

constexpr ParamType Text = ParamType::Text;
constexpr ParamType Whole = ParamType::Integer;
constexpr ParamType Decimal = ParamType::Decimal;

std::vector<EventSpec> makeCatalogue() {
    std::vector<EventSpec> events = {
        // What the game reports of play, the economy and purchases.
        {"game_start", {{"stage", Text}, {"mode", Text}}},
        {"game_finish",
         {{"result", Text},
          {"time", Decimal},
          {"stars", Whole},
          {"stage", Text},
          {"revive_num", Whole},
          {"reason", Text},
          {"mode", Text}}},
        {"game_prop_use", {{"stage", Text}, {"name", Text}}},
        {"prop_obtain", {{"product_type", Text}, {"count", Whole}, {"origin", Text}}},
        {"consume_coin", {{"product_type", Text}, {"coin_num", Whole}}},
        {"obtain_coin", {{"product_type", Text}, {"coin_num", Whole}}},
        {"game_video_button_click", {{"stage", Text}, {"name", Text}}},
        {"game_stars_power", {{"power", Whole}}},
        {"game_open_chest", {{"chest_type", Text}}},
        {"store_purchase_result", {{"name", Text}, {"status", Text}, {"price", Text}}},
        {"game_no_lives", {}},
        // The advertising façade's report of every ad query, show and click;
        // "ready" is a flag, sent as the text "True" or "False".
        {"ad_event",
         {{"netstate", Text},
          {"position", Text},
          {"reason", Text},
          {"game_type", Text},
          {"event_type", Text},
          {"stage", Text, true},
          {"ad_type", Text, true},
          {"ready", Text, true}}},
        // The ad mediation's report of each unit's load: filled in time,
        // filled after its timeout, or failed.
        {"ad_load_success",
         {{"ad_type", Text}, {"code", Text}, {"network", Text}, {"delay", Decimal}}},
        {"ad_load_delay",
         {{"ad_type", Text}, {"code", Text}, {"network", Text}, {"delay", Decimal}}},
        {"ad_load_failed",
         {{"ad_type", Text},
          {"code", Text},
          {"network", Text},
          {"reason", Text},
          {"delay", Decimal}}},
        // The analytics façade's own events.
        {"ad_revenue", {{"value", Decimal}, {"currency", Text}}},
        {"ad_netstate", {{"value", Decimal}, {"ad_state", Text}, {"version", Text}}},
        {"open_time_three", {}},
        {"open_time_ten", {}},
        {"retention_day1", {}},
        {"retention_week", {}},
        {"custom_attribution_confirm",
         {{"campaign", Text}, {"source", Text}, {"medium", Text}, {"delay", Decimal}}},
    };
    for (const std::string& milestone : UAC25Record::milestoneEvents())
        events.push_back({milestone, {}});
    return events;
}

}  // namespace

const std::vector<EventSpec>& EventCatalogue::events() {
    static const std::vector<EventSpec> catalogue = makeCatalogue();
    return catalogue;
}

const EventSpec* EventCatalogue::find(std::string_view name) {
    const auto& all = events();
    auto found = std::find_if(all.begin(), all.end(),
                              [name](const EventSpec& spec) { return spec.name == name; });
    return found == all.end() ? nullptr : &*found;
}

ParamType EventCatalogue::typeOf(const EventValue& value) {
    if (std::holds_alternative<std::int64_t>(value)) return ParamType::Integer;
    if (std::holds_alternative<double>(value)) return ParamType::Decimal;
    return ParamType::Text;
}

const char* EventCatalogue::typeName(ParamType type) {
    switch (type) {
        case ParamType::Integer:
            return "whole";
        case ParamType::Decimal:
            return "decimal";
        case ParamType::Text:
            break;
    }
    return "text";
}

std::vector<std::string> EventCatalogue::check(std::string_view name, const EventParams& params) {
    std::vector<std::string> problems;
    const std::string event = std::string(name);
    const EventSpec* spec = find(name);
    if (!spec) return {event + ": not in the catalogue"};

    // Each key given must come later in the catalogue's order than the one before.
    std::size_t next = 0;
    std::vector<bool> seen(spec->params.size(), false);
    for (const auto& [givenKey, value] : params) {
        // A named copy: lambdas capture no structured binding under clang 14.
        const auto& key = givenKey;
        auto found = std::find_if(spec->params.begin(), spec->params.end(),
                                  [&key](const ParamSpec& p) { return p.key == key; });
        if (found == spec->params.end()) {
            problems.push_back(event + ": unknown key " + key);
            continue;
        }
        auto index = static_cast<std::size_t>(found - spec->params.begin());
        if (index < next) problems.push_back(event + ": key " + key + " out of order");
        next = std::max(next, index + 1);
        seen[index] = true;
        if (typeOf(value) != found->type)
            problems.push_back(event + ": key " + key + " is " + typeName(typeOf(value)) +
                               ", not " + typeName(found->type));
    }
    for (std::size_t i = 0; i < spec->params.size(); ++i)
        if (!seen[i] && !spec->params[i].optional)
            problems.push_back(event + ": key " + spec->params[i].key + " missing");
    return problems;
}

}  // namespace game
