#pragma once

#include "engine/core/InstanceClaim.h"
#include "engine/core/Log.h"

namespace game {

// The piggy bank button and pop-up as the home screen uses them.
class PiggyBankLink {
public:
    static inline PiggyBankLink* Instance = nullptr;
    virtual ~PiggyBankLink() = default;
    // Brings the piggy bank button up to date.
    virtual void SetState() = 0;
    virtual bool todayIsNotified() = 0;
    virtual void TodayNotified() = 0;
    virtual void Show() = 0;
};

// Until the piggy bank is built: logs the requests; the daily notice is kept
// for the run.
class PiggyBankStandIn : public PiggyBankLink {
public:
    void SetState() override { engine::Log::debug("piggy bank: SetState"); }
    bool todayIsNotified() override { return notified; }
    void TodayNotified() override { notified = true; }
    void Show() override { engine::Log::debug("piggy bank: Show"); }

private:
    bool notified = false;
    engine::InstanceClaim<PiggyBankLink> handle{PiggyBankLink::Instance, this};
};

}  // namespace game
