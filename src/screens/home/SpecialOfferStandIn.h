#pragma once

#include "engine/core/Clock.h"
#include "engine/core/InstanceClaim.h"
#include "screens/home/SpecialOfferLink.h"

namespace game {

// Until the offer pop-up is built: keeps the offer stamp, the rotation and the
// daily notice in the preference store under their keys and logs every request.
class SpecialOfferStandIn : public SpecialOfferLink {
public:
    explicit SpecialOfferStandIn(const engine::Clock& clock) : clock(clock) {}

    engine::DateTime GetSpOfferTimeStamp() override;
    void OnSpecialOfferOrderAdd(engine::DateTime date) override;
    bool isTodayNotified() override;
    void todayNotified() override;
    void Show(const std::string& from) override;
    bool isShowing() const override { return false; }

private:
    std::string todayKey() const;
    const engine::Clock& clock;
    engine::InstanceClaim<SpecialOfferLink> handle{SpecialOfferLink::Instance, this};
};

}  // namespace game
