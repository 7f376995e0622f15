#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A scene node: name, parent, ordered children, an active flag, components and
// a local pose (position, rotation, scale) relative to the parent. World space
// is left-handed (x right, y up, z away from the camera). Euler angles are in
// degrees and applied z, then x, then y: q = qy * qx * qz.
class Node {
public:
    explicit Node(std::string name = "");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity and hierarchy -------------------------------------------
    const std::string& name() const { return nodeName; }
    void setName(std::string name) { nodeName = std::move(name); }
    // Unique for the run; the game writes it into tween ids ("select ani" + id).
    std::int64_t instanceId() const { return id; }
    int layer = 0;

    Node* parent() const { return parentNode; }
    int childCount() const { return static_cast<int>(childNodes.size()); }
    Node* child(int index) const { return childNodes[index].get(); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(childCount()); }

    // Makes a new child at the end of the children.
    Node* createChild(std::string name);
    // Moves this node under newParent (nullptr: not allowed, use detach()). With
    // keepWorldPose the world position, rotation and scale stay as they were;
    // otherwise the local pose is kept.
    void setParent(Node* newParent, bool keepWorldPose = true);
    // setParent for many nodes at once, in the order given, ending as the calls
    // one after another would; it takes each old parent's list apart once, so
    // moving a thousand cubes out of one parent costs a thousand, not a million.
    // Nodes inside another given node's subtree are moved one by one.
    static void setParentOfAll(std::span<Node* const> nodes, Node* newParent,
                               bool keepWorldPose = true);
    // Takes this node out of its parent; the caller owns it.
    std::unique_ptr<Node> detach();
    // Adopts a parentless node as the last child.
    Node* adopt(std::unique_ptr<Node> orphan, bool keepWorldPose = false);
    // Destroys a child (and its subtree) now.
    void destroyChild(Node* childNode);

    // Child by path of names joined by "/" ("steps/first step/heart"); nullptr
    // when any step is missing. The first matching name wins at each step.
    Node* find(std::string_view path) const;
    Node* findChild(std::string_view name) const;
    bool isDescendantOf(const Node* ancestor) const;
    // Whether a walk of the tree, parents before children and children in
    // order, meets a before b (false for the same node or different trees).
    static bool inWalkOrder(const Node& a, const Node& b);
    // Slash-joined names from below the root down to this node.
    std::string path() const;

    // --- active flag ------------------------------------------------------
    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const;
    // Components of the subtree hear onEnable/onDisable when this changes
    // whether they are active in the hierarchy.
    void setActive(bool active);

    // --- components -------------------------------------------------------
    template <typename T, typename... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    template <typename T>
    T* getComponent() const {
        for (auto& c : components)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <typename T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parentNode)
            if (auto* found = n->getComponent<T>()) return found;
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy()) return;
        if (auto* found = getComponent<T>()) out.push_back(found);
        for (auto& c : childNodes)
            c->getComponentsInChildren(out, includeInactive);
    }
    void removeComponent(Component* component);

    // --- local pose -------------------------------------------------------
    const glm::vec3& localPosition() const { return localPos; }
    const glm::quat& localRotation() const { return localRot; }
    const glm::vec3& localScale() const { return localScl; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    void setLocalScale(float s) { setLocalScale(glm::vec3(s)); }
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRot); }
    void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

    // --- world pose -------------------------------------------------------
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    // The world scale, ignoring any skew from rotated non-uniform parents.
    glm::vec3 lossyScale() const;
    // Turns by Euler angles: in world space q' = turn * q, in local space q' = q * turn.
    void rotate(const glm::vec3& degrees, bool worldSpace = false);

    glm::mat4 localMatrix() const;
    // Kept until this node or one above it moves (see chainStamp).
    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    // The Euler convention of the game: q = qy * qx * qz, degrees; the reading
    // gives angles in [0, 360).
    static glm::quat quatFromEuler(const glm::vec3& degrees);
    static glm::vec3 eulerFromQuat(const glm::quat& q);

    // Every pose change (a local position, rotation or scale set to another value,
    // or a new parent) draws a new stamp from one counter that only grows.
    // transformGeneration is the last stamp drawn anywhere (a node destroyed
    // draws one too); poseStamp the last
    // one of this node; chainStamp the newest along this node and its parents,
    // so it changes exactly when the world pose may have: caches of a node's
    // world pose keep the chainStamp they were made at.
    static std::uint64_t transformGeneration() { return generation; }
    std::uint64_t poseStamp() const { return ownStamp; }
    std::uint64_t chainStamp() const;
    // Changes whenever the tree below this node changes shape: a child comes,
    // goes or moves among its siblings, a node's active flag or components
    // change, anywhere in this subtree. Lists gathered by walking a subtree
    // keep it to know when to walk again.
    std::uint64_t treeStamp() const { return subtreeStamp; }
    // How many nodes have been destroyed so far: a kept pointer to a node is
    // safe while this has not moved.
    static std::uint64_t destroyedCount() { return destroyed; }

    // Called with every node about to be destroyed (tweens and routines drop
    // what they hold on it). Returns an id for removeDestroyListener.
    static int addDestroyListener(std::function<void(Node*)> listener);
    static void removeDestroyListener(int listenerId);

private:
    void attach(std::unique_ptr<Component> component);
    void propagateActive(bool becameActive);
    void touched() { ownStamp = ++generation; }
    // This node and every node above it: their subtrees changed shape.
    void reshaped();
    void destroySubtree();
    // Takes the child out of the list; the caller owns it.
    std::unique_ptr<Node> release(Node* child);

    std::string nodeName;
    std::int64_t id;
    Node* parentNode = nullptr;
    std::vector<std::unique_ptr<Node>> childNodes;
    std::vector<std::unique_ptr<Component>> components;
    bool selfActive = true;
    bool destroying = false;

    glm::vec3 localPos{0.0f};
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScl{1.0f};

    // The world matrix and its inverse with the chainStamp each was made at (0: never).
    std::uint64_t ownStamp = ++generation;
    mutable std::uint64_t worldStamp = 0;
    mutable std::uint64_t inverseStamp = 0;
    mutable glm::mat4 worldMatrix{1.0f};
    mutable glm::mat4 inverseMatrix{1.0f};
    std::uint64_t subtreeStamp = 0;
    static inline std::uint64_t shapes = 0;
    static inline std::uint64_t destroyed = 0;
    // Where a node sits in the list given to setParentOfAll while it runs (-1: not in it).
    int batchSlot = -1;

    static inline std::uint64_t generation = 0;
};

}  // namespace engine
