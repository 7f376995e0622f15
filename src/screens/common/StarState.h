#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace game {

// Marks a flying star icon as taken; screens reuse the first icon whose flag
// is clear and clear it again when the flight ends.
class StarState : public engine::Component {
public:
    bool isUsing = false;

    // The first free star of the pool, taken; a new one from the template
    // (under parent, named `name` when the template cannot be built) when all
    // are flying. The star comes back inactive: the caller places and shows it.
    static engine::Node* take(std::vector<engine::Node*>& pool, const char* templatePath,
                              engine::Node& parent, const char* name);
};

}  // namespace game
