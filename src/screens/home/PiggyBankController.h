#pragma once

#include "engine/core/Component.h"

namespace game {

// The home screen's piggy bank button: hidden before level 6, then showing
// whether the bank is empty, filling (with its coins) or full. Children:
// "state/empty", "state/fill" with "state/fill/count", "state/full", "piggy"
// and "piggy full".
class PiggyBankController : public engine::Component {
public:
    void SetState();
};

}  // namespace game
