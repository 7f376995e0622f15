#pragma once

#include "engine/core/Link.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/StateReport.h"
#include "engine/routine/RoutineScheduler.h"
#include "screens/common/HomeHandOvers.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class PopWindow;

// The special-offer pop-up. Its time-limited face ("limit") shows one of three
// paid offers, which rotate every 48 hours; buying one ends the offer for the
// day and the next one starts at the coming midnight. Its gift face
// ("unlimit") shows one fixed offer that can be bought any number of times.
// The rotation lives in the stored stamp and order; the pop-up holds only its
// countdown.
//
// Layout below "content": "special offers" with "special offer1" to "3",
// "time", "purchase" and "purchase/price"; "gift unlimit" with "purchase" and
// "purchase/price"; "close btn".
class GiftPop : public SpecialOfferScreen, public engine::StateReport {
public:
    static inline engine::Link<GiftPop> Instance{"GiftPop"};

    static constexpr int OfferCount = 3;
    static constexpr int GiftOrder = 4;

    // What one offer costs and brings.
    struct Offer {
        const char* productName;
        // Shown while the store catalogue has no price for it.
        const char* priceText;
    };
    // Offers 1 to 3 of the rotation, and 4, the gift.
    static const Offer& offer(int order);

    GiftPop(engine::Node& root, const engine::EngineServices& services);
    ~GiftPop();
    GiftPop(const GiftPop&) = delete;
    GiftPop& operator=(const GiftPop&) = delete;
    // The face, the offer and its time left, as the simulator's state shows
    // them (GiftPopState.cpp).
    void reportState(nlohmann::json& state, const engine::StateView& view) const override;

    // "limit" or "unlimit"; any other type shows the window with neither face.
    void Show(const std::string& type) override;
    void Hide();
    bool isShowing() const override;

    engine::DateTime GetSpOfferTimeStamp() override;
    // The offer on show, 1 to 3; offer 1 (which removes ads) never once ads are gone.
    int getSpOfferOrder() const;
    void OnSpecialOfferOrderAdd(engine::DateTime date) override;
    void RestTimeTo(engine::DateTime date);
    // Whole seconds left of the offer window; more than 48 hours while the
    // next offer waits for midnight.
    std::int64_t remainingSeconds();
    // The same without storing a first stamp: nothing while there is none.
    std::optional<std::int64_t> timeLeft() const;
    // The moment the running window counts from: its stored start, or on a
    // clock moved back behind it, where the clock went back. Nothing while
    // no start is stored.
    std::optional<engine::DateTime> countsFrom() const;

    bool isTodayNotified() override;
    void todayNotified() override;
    bool isTodayPurchased() const;
    void todayPurchasedOneSpecial();

    // Buys offer `order` (1 to 4) through the store.
    void purchaseSp(int order);

    // The face on show ("limit", "unlimit"), empty while the window is closed.
    std::string face() const;
    // What the countdown shows.
    std::string timeText() const;

    engine::RoutineId countTimeCor = 0;
    engine::Text* timeInfo = nullptr;

private:
    void initLimitSpecialOffer();
    void initUnlimitSpecialOffer();
    void startCountdown();
    engine::Routine countTime(std::int64_t startTime);
    // The store granted offer `order`.
    void purchased(int order);

    engine::Node& page;
    PopWindow* pop = nullptr;
    engine::EngineServices services;
    std::string shownFace;
    engine::InstanceClaim<SpecialOfferScreen> handle{SpecialOfferScreen::Instance, this};
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<GiftPop> instanceClaim{Instance, this};
};

}  // namespace game
