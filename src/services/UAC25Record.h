#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

// The player's daily activity: levels started, interstitials and rewarded
// videos shown today, and the ad totals since installation. The daily counts
// start again at the first counted event of a new local day. Counting returns
// the milestone events the new counts reach.
struct UAC25Record {
    // The daily counts that send "oneday_{n}level", "oneday_{n}inter" and
    // "oneday_{n}reward"; every TotalIntersStep-th interstitial sends
    // "inter10" and every TotalRewardsStep-th rewarded video "reward5".
    static constexpr std::array<int, 6> LevelMilestones{3, 6, 8, 10, 15, 20};
    static constexpr std::array<int, 6> InterMilestones{2, 5, 7, 10, 15, 20};
    static constexpr std::array<int, 4> RewardMilestones{3, 5, 8, 10};
    static constexpr int TotalIntersStep = 10;
    static constexpr int TotalRewardsStep = 5;

    std::string dateStr;  // "yyyy-MM-dd"
    int dailyLevels = 0;
    int dailyInters = 0;
    int dailyRewards = 0;
    int totalInters = 0;
    int totalRewards = 0;

    static UAC25Record forDay(const std::string& today);
    // The record of the stored text, or nothing when it is not one.
    static std::optional<UAC25Record> fromJson(const std::string& text);
    std::string toJson() const;

    // A level started, an interstitial or a rewarded video shown on `today`:
    // the milestone events reached, in the order they are sent.
    std::vector<std::string> countLevel(const std::string& today);
    std::vector<std::string> countInter(const std::string& today);
    std::vector<std::string> countReward(const std::string& today);

    // Every milestone event name there can be.
    static std::vector<std::string> milestoneEvents();

private:
    void startDayIfNew(const std::string& today);
    // One more ad shown: its total and today's count, and the events they reach.
    static std::vector<std::string> countAd(int& total, int step, const char* totalEvent,
                                            int& today, std::span<const int> milestones,
                                            const char* what);
};

}  // namespace game
