#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

class PhysicsWorld;

// A box centred on its node, size in the node's own units (the unit cube by
// default), turned and scaled with the node's world matrix. It takes part in
// its world's ray casts while the node is active in the hierarchy.
class BoxCollider : public Component {
public:
    explicit BoxCollider(PhysicsWorld& world, const glm::vec3& size = glm::vec3(1.0f));
    ~BoxCollider() override;

    const glm::vec3& size() const { return boxSize; }
    void setSize(const glm::vec3& size);
    // The world it belongs to; nullptr once that world is gone.
    PhysicsWorld* world() const { return physicsWorld; }
    // Taking part in the world's casts now (its node is active in the hierarchy).
    bool inWorld() const { return physicsWorld && slot >= 0; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* physicsWorld;
    glm::vec3 boxSize;
    // Slot in the world's list while registered, -1 otherwise.
    int slot = -1;
    // The world's copy of the box, and the node's chainStamp it was made at
    // (0: to be made).
    OrientedBox box;
    std::uint64_t boxStamp = 0;
    // Where the box is filed: a grid and its place there, or -1 while it waits
    // among the loose boxes every cast tests.
    int grid = -1;
    int member = -1;
};

}  // namespace engine
