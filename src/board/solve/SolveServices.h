#pragma once

#include <functional>
#include <string>

#include "engine/core/InstanceClaim.h"
#include "services/AdManager.h"
#include "services/StatisticsController.h"

namespace game {

// The services a solver's game reaches, doing nothing: no ad is ever ready
// (so no interstitial interrupts and no banner shows) and the analytics go
// nowhere. While it lives it is the Instance of the ad and analytics façades.
class SolveServices {
public:
    SolveServices() = default;
    SolveServices(const SolveServices&) = delete;
    SolveServices& operator=(const SolveServices&) = delete;

private:
    struct NoAds : AdManager {
        bool AdRemoved() const override { return true; }
        void RemoveAds() override {}
        void ShowBanner() override {}
        void HideBanner() override {}
        bool IsInterReady(const std::string&, const std::string&) override { return false; }
        void ShowInter(const std::string&, const std::string&) override {}
        bool IsRewardReady(const std::string&, const std::string&) override { return false; }
        void ShowReward(const std::string&, std::function<void(bool)>,
                        const std::string&) override {}
        bool IsNativeAdReady() override { return false; }
        void ShowNative(const std::string&, engine::Node*) override {}
        void HideNative() override {}
        void LoadNative() override {}
        bool IsCrossPromoReady() override { return false; }
        void ShowCrossPromo(engine::Node*, const std::string&, const std::string&) override {}
        void HideCrossPromo() override {}
    };
    struct NoStatistics : StatisticsController {
        void LogEventWithParam(const std::string&, const EventParams&) override {}
        void LogEvent(const std::string&) override {}
        void LogAdRevenue(double, const std::string&, const std::string&, const std::string&,
                          const std::string&) override {}
        void LogAdNetstate(const std::string&, double) override {}
    };

    NoAds ads;
    NoStatistics statistics;
    engine::InstanceClaim<AdManager> adsHandle{AdManager::Instance, &ads};
    engine::InstanceClaim<StatisticsController> statisticsHandle{StatisticsController::Instance,
                                                                 &statistics};
};

}  // namespace game
