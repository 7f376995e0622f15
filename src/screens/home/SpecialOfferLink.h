#pragma once

#include <string>

#include "engine/core/DateTime.h"

namespace game {

// The special-offer pop-up as the home screen's offer entry uses it.
class SpecialOfferLink {
public:
    static inline SpecialOfferLink* Instance = nullptr;
    virtual ~SpecialOfferLink() = default;
    // The start of the running offer; now becomes the start when none is stored.
    virtual engine::DateTime GetSpOfferTimeStamp() = 0;
    // Moves on to the next offer, which starts at `date`.
    virtual void OnSpecialOfferOrderAdd(engine::DateTime date) = 0;
    virtual bool isTodayNotified() = 0;
    virtual void todayNotified() = 0;
    virtual void Show(const std::string& from) = 0;
    // The pop-up is open now.
    virtual bool isShowing() const = 0;
};

}  // namespace game
