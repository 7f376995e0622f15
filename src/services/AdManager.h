#pragma once

#include "engine/core/Link.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace game {

// The advertising façade. Every query and show names a placement
// ("game_start", "in_game", "revive", ...) and a game type, which the game
// always passes as "default". "mute" asks for a button's waiting sign only.
class AdManager {
public:
    // Claimed by the ad façade (DesktopAdManager) while it lives; tests set stand-ins.
    static inline engine::Link<AdManager> Instance{"AdManager"};

    virtual ~AdManager() = default;

    // True once ads were removed: no interstitials, no banner.
    virtual bool AdRemoved() const = 0;
    // Removes ads for good and stores "adremoved" = 1.
    virtual void RemoveAds() = 0;
    // Told once ads are gone, however they went (a purchase from any button,
    // a restore, an owned purchase found at start): every seller hides.
    static inline std::function<void()> onAdsRemoved;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    virtual bool IsInterReady(const std::string& position, const std::string& gameType) = 0;
    virtual void ShowInter(const std::string& position, const std::string& gameType) = 0;

    virtual bool IsRewardReady(const std::string& position, const std::string& gameType) = 0;
    // callback runs once when the video closes: true when the reward was
    // earned. Without a ready video nothing shows and callback never runs.
    virtual void ShowReward(const std::string& position, std::function<void(bool)> callback,
                            const std::string& gameType) = 0;

    // Native ads: always reported as not ready (the game asks to be told), yet
    // a loaded one still shows its card in `container` (none: the test ads'
    // own place); removed ads show no card.
    virtual bool IsNativeAdReady() = 0;
    virtual void ShowNative(const std::string& position, engine::Node* container) = 0;
    virtual void HideNative() = 0;
    virtual void LoadNative() = 0;

    // The publisher's own cross-promotion card, shown whether ads are removed
    // or not; `container` as for native ads.
    virtual bool IsCrossPromoReady() = 0;
    virtual void ShowCrossPromo(engine::Node* container, const std::string& position,
                                const std::string& gameType) = 0;
    virtual void HideCrossPromo() = 0;

    // True while a full-screen ad is on screen; the level clock stands still.
    virtual bool isShowingAd() const { return false; }
};

}  // namespace game
