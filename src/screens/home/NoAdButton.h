#pragma once

#include "engine/core/Component.h"

namespace game {

// A remove-ads button that needs nothing else: each time it is enabled it
// hides itself once ads are gone, or wires itself to buy "Remove Ads" (one
// purchase for that enabling, however fast it is tapped). Bought, ads go and
// the button with them.
class NoAdButton : public engine::Component {
public:
    static constexpr const char* ProductName = "Remove Ads";

    void onEnable() override;
};

}  // namespace game
