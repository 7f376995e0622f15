#pragma once

#include "engine/core/Link.h"

#include <functional>

namespace game {

// Bringing back what the player bought before (a new device, a fresh player
// file), as the settings' restore button asks for it. The purchase manager
// implements it and sets Instance while it lives.
class PurchaseRestore {
public:
    static inline engine::Link<PurchaseRestore> Instance{"PurchaseRestore"};
    virtual ~PurchaseRestore() = default;
    // restoreCallback (may be empty) runs when the store has answered.
    virtual void Restore(std::function<void()> restoreCallback) = 0;
};

}  // namespace game
