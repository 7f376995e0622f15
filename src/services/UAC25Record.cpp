#include "services/UAC25Record.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {

namespace {

bool reaches(std::span<const int> milestones, int count) {
    return std::find(milestones.begin(), milestones.end(), count) != milestones.end();
}

std::string daily(int count, const char* what) {
    return "oneday_" + std::to_string(count) + what;
}

}  // namespace

UAC25Record UAC25Record::forDay(const std::string& today) {
    UAC25Record record;
    record.dateStr = today;
    return record;
}

std::optional<UAC25Record> UAC25Record::fromJson(const std::string& text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("dateStr") || !json["dateStr"].is_string())
        return std::nullopt;
    UAC25Record record;
    record.dateStr = json["dateStr"].get<std::string>();
    // A count that is missing or not a whole number reads as 0.
    auto count = [&json](const char* key) {
        auto found = json.find(key);
        return found != json.end() && found->is_number_integer() ? found->get<int>() : 0;
    };
    record.dailyLevels = count("dailyLevels");
    record.dailyInters = count("dailyInters");
    record.dailyRewards = count("dailyRewards");
    record.totalInters = count("totalInters");
    record.totalRewards = count("totalRewards");
    return record;
}

std::string UAC25Record::toJson() const {
    nlohmann::ordered_json json;
    json["dateStr"] = dateStr;
    json["dailyLevels"] = dailyLevels;
    json["dailyInters"] = dailyInters;
    json["dailyRewards"] = dailyRewards;
    json["totalInters"] = totalInters;
    json["totalRewards"] = totalRewards;
    return json.dump();
}

void UAC25Record::startDayIfNew(const std::string& today) {
    if (today == dateStr) return;
    dateStr = today;
    dailyLevels = dailyInters = dailyRewards = 0;
}

std::vector<std::string> UAC25Record::countLevel(const std::string& today) {
    startDayIfNew(today);
    ++dailyLevels;
    if (reaches(LevelMilestones, dailyLevels)) return {daily(dailyLevels, "level")};
    return {};
}

std::vector<std::string> UAC25Record::countInter(const std::string& today) {
    startDayIfNew(today);
    return countAd(totalInters, TotalIntersStep, "inter10", dailyInters, InterMilestones, "inter");
}

std::vector<std::string> UAC25Record::countReward(const std::string& today) {
    startDayIfNew(today);
    return countAd(totalRewards, TotalRewardsStep, "reward5", dailyRewards, RewardMilestones,
                   "reward");
}

std::vector<std::string> UAC25Record::countAd(int& total, int step, const char* totalEvent,
                                              int& today, std::span<const int> milestones,
                                              const char* what) {
    std::vector<std::string> reached;
    ++total;
    if (total % step == 0) reached.push_back(totalEvent);
    ++today;
    if (reaches(milestones, today)) reached.push_back(daily(today, what));
    return reached;
}

std::vector<std::string> UAC25Record::milestoneEvents() {
    std::vector<std::string> names;
    for (int n : LevelMilestones)
        names.push_back(daily(n, "level"));
    for (int n : InterMilestones)
        names.push_back(daily(n, "inter"));
    for (int n : RewardMilestones)
        names.push_back(daily(n, "reward"));
    names.push_back("inter10");
    names.push_back("reward5");
    return names;
}

}  // namespace game
