#pragma once

#include <string>

namespace game {

// What each product grants, for a purchase the store confirms with nobody
// waiting for it: one charged in an earlier run that ended before the grant,
// or one that was deferred and answered later. Implemented by the screens'
// table of products, which sets Instance while it lives.
class PurchaseGrants {
public:
    static inline PurchaseGrants* Instance = nullptr;
    virtual ~PurchaseGrants() = default;
    virtual void GrantUnclaimed(const std::string& productName) = 0;
};

}  // namespace game
