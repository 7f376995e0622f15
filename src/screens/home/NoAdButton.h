#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

// A remove-ads button that needs nothing else: each time it is enabled it
// hides itself once ads are gone, or wires itself to buy "Remove Ads" (one
// purchase for that enabling, however fast it is tapped). Bought, ads go and
// the button with them.
class NoAdButton : public engine::Component {
public:
    static constexpr const char* ProductName = "Remove Ads";

    NoAdButton();
    ~NoAdButton() override;

    void onEnable() override;
    // Ads are gone: every remove-ads button there is hides at once, and the
    // shop's remove-ads row with them.
    static void hideEverySeller();

private:
    static inline std::vector<NoAdButton*> everyButton;
};

}  // namespace game
