#pragma once

#include "engine/core/Link.h"

#include <string>

namespace game {

// What each product grants: the one grant path of every purchase, waited for
// or not (one charged in an earlier run that ended before the grant, or one
// deferred and answered later). Implemented by the screens' table of
// products, which sets Instance while it lives.
class PurchaseGrants {
public:
    static inline engine::Link<PurchaseGrants> Instance{"PurchaseGrants"};
    virtual ~PurchaseGrants() = default;
    virtual void Grant(const std::string& productName) = 0;
};

}  // namespace game
