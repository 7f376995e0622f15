/*
 * Ties a collider's time in the physics world to its node's enable, disable and destroy calls;
 * repeated removal does no harm.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

BoxCollider::BoxCollider(PhysicsWorld& world, const glm::vec3& size)
    : physicsWorld(&world), boxSize(size) {}

BoxCollider::~BoxCollider() {
    if (physicsWorld) physicsWorld->remove(this);
}

void BoxCollider::setSize(const glm::vec3& size) {
    boxSize = size;
    // Zero makes refresh compute the box again although the node has not moved.
    boxStamp = 0;
    if (physicsWorld) physicsWorld->markChanged();
}

void BoxCollider::onEnable() {
    if (physicsWorld) physicsWorld->add(this);
}

void BoxCollider::onDisable() {
    if (physicsWorld) physicsWorld->remove(this);
}

void BoxCollider::onDestroy() {
    if (physicsWorld) physicsWorld->remove(this);
}

}  // namespace engine
