#pragma once

namespace engine {

class Node;

// Behaviour attached to a scene node. The node owns its components; they hear
// when the node becomes active or inactive in the hierarchy and when it goes.
class Component {
public:
    virtual ~Component() = default;

    Node* node() const { return owner; }

    // Called when the node becomes active in the hierarchy (also right after the
    // component is added to an active node) and when it stops being active.
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Called once before the node and its components are destroyed.
    virtual void onDestroy() {}

private:
    friend class Node;
    Node* owner = nullptr;
};

}  // namespace engine
