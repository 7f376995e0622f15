#pragma once

#include "engine/core/Link.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/InstanceClaim.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "screens/common/HomeHandOvers.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class MessageCenter;
class PopWindow;

// The full-screen shop: free coins every six hours, coins for rewarded videos
// (ten a day), one special bundle at a time that changes every 48 hours, the
// permanent bundles, coin packs, removal of ads and restore. Paid items go
// through the board's purchase flow and are credited only when the store
// confirms them; the coins fly into the shop's own balance. While the shop is
// open the banner stays hidden. The periods and the daily count live in the
// stored values, so they go on across runs.
//
// Children found by path: "top bar/coins" (the balance), "top bar/close btn",
// "Scroll View" (with "content"), and below the content "free coins/free btn"
// (label "text"), "video coins/video btn" ("loading ads", "times/left times",
// "count down/time"), "special bundles/special bundle 1" to 4 (each with
// "time limited/count down" and "buy btn/price"), the bundles, coin packs and
// "remove ads" with their "buy btn/price", and "restore btn".
class ShopPage : public ShopScreen {
public:
    static inline engine::Link<ShopPage> Instance{"ShopPage"};
    static constexpr const char* LayoutPath = "layouts/shop.json";

    static constexpr int FreeCoinsSeconds = 21600;
    static constexpr int FreeCoins = 20;
    static constexpr int VideoCoins = 10;
    static constexpr int BundleSeconds = 172800;
    static constexpr int BundleCount = 4;

    // root: the node built from layouts/shop.json.
    // coinCounters: what the coin counter shows.
    ShopPage(engine::Node& root, engine::TweenManager& tweens, engine::RoutineScheduler& routines,
             const engine::Clock& clock, MessageCenter& coinCounters);
    ~ShopPage();
    ShopPage(const ShopPage&) = delete;
    ShopPage& operator=(const ShopPage&) = delete;

    void Show() override;
    // The close button: the shop goes and the banner comes back.
    void Hide();
    bool isShowing() const;
    // Ads are gone: the remove-ads row goes, open or not.
    void hideRemoveAds();
    // Where bought coins fly: the shop's balance while it is open, else nothing.
    engine::Node* coinFlyTarget() const;

    // The free-coin and video-coin buttons.
    void RefreshPage();
    // The special bundle on offer and its countdown.
    void checkBundles();

    void OnFreeClick();
    void OnVedioClick();
    // Every paid button: the product through the board's purchase flow.
    void OnPurchaseClick(const std::string& productName);
    void OnRestoreClick();

    // Unlimited lives for a number of hours, on top of a period still running.
    static void OnUnlimitLivePurchased(int hours, const engine::Clock& clock);
    // The "prop_obtain" event.
    static void obtainPropLog(const std::string& propName, const std::string& orig, int count);

    int getTodayFreeVedioTimesConsumed() const;
    void todayAddOneFreeVedio(int count);
    // "today_free_vedio_times_" and the local date without separators or leading zeros.
    std::string todayVideoKey() const;

    engine::Node* vedioBtn = nullptr;
    engine::Node* freeBtn = nullptr;
    bool canGetFree = false;
    engine::Text* freeTextContent = nullptr;
    engine::RoutineId freeCoinCD = 0;
    engine::RoutineId vedioFreeCD = 0;
    engine::RoutineId bannerCor = 0;
    engine::RoutineId bundleCdCor = 0;
    std::vector<engine::Node*> specialBundles;

private:
    void wireButtons();
    void showPrices();
    void stop(engine::RoutineId& routine);
    // Whole seconds from a stored stamp to now, never negative on a clock
    // moved back (see ClockStamp); `absentAgo` when there is no stamp.
    std::int64_t secondsSinceStamp(const char* key, std::int64_t absentAgo) const;
    // A paid button acts once in an opening while the store works on what it
    // asked for; once the store has answered, it sells again.
    bool canPay() const;

    // Shows the seconds left on the label, one step a second from now, then "Free".
    engine::Routine countDown(engine::Text* label, std::int64_t seconds);
    engine::Routine freeCountDown(std::int64_t seconds);
    engine::Routine bundleCountDown(std::int64_t seconds, int order);
    engine::Routine hideBanner();

    engine::Node& page;
    PopWindow* backEntry = nullptr;
    engine::TweenManager& tweens;
    engine::RoutineScheduler& routines;
    const engine::Clock& clock;
    // A rewarded video of this opening is on screen.
    bool watchingVideo = false;
    // Openings counted, and the one whose paid button started a purchase.
    int opening = 0;
    int payingOpening = -1;
    engine::InstanceClaim<ShopScreen> handle{ShopScreen::Instance, this};
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<ShopPage> instanceClaim{Instance, this};
};

}  // namespace game
