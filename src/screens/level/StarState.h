#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks a flying star icon as taken; screens reuse the first icon whose flag
// is clear and clear it again when the flight ends.
class StarState : public engine::Component {
public:
    bool isUsing = false;
};

}  // namespace game
