#include "engine/core/Node.h"

#include "engine/core/EulerAngles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace engine {

namespace {

std::int64_t nextInstanceId() {
    // Negative like an editor's scene objects; only uniqueness matters.
    static std::int64_t next = 10000;
    return next += 2;
}

struct DestroyListeners {
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(Node*)>>> entries;
};

DestroyListeners& destroyListeners() {
    static DestroyListeners listeners;
    return listeners;
}

// Equal to the last bit: a pose set to the value it has is no change (and -0
// is not +0, so nothing computed from the pose can tell a skipped set).
template <typename T>
bool sameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % 4 == 0);
    using Words = std::array<std::uint32_t, sizeof(T) / 4>;
    return std::bit_cast<Words>(a) == std::bit_cast<Words>(b);
}

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

}  // namespace

Node::Node(std::string name) : nodeName(std::move(name)), id(nextInstanceId()) {}

Node::~Node() {
    destroySubtree();
}

void Node::destroySubtree() {
    if (destroying) return;
    destroying = true;
    // A node going away counts as a change too: caches of a tree that are
    // kept while the last stamp stays the same must not keep pointers to it.
    ++generation;
    ++destroyed;
    for (auto& [listenerId, listener] : destroyListeners().entries)
        listener(this);
    for (auto& component : components)
        component->onDestroy();
    // Children go first, last child first, so nothing sees a half-gone parent.
    while (!childNodes.empty()) {
        std::unique_ptr<Node> last = std::move(childNodes.back());
        childNodes.pop_back();
        last->parentNode = nullptr;
        last.reset();
    }
    components.clear();
}

int Node::siblingIndex() const {
    if (!parentNode) return 0;
    auto& siblings = parentNode->childNodes;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::setSiblingIndex(int index) {
    if (!parentNode) return;
    auto& siblings = parentNode->childNodes;
    int from = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
    parentNode->reshaped();
}

void Node::reshaped() {
    std::uint64_t stamp = ++shapes;
    for (Node* n = this; n; n = n->parentNode)
        n->subtreeStamp = stamp;
}

Node* Node::createChild(std::string name) {
    return adopt(std::make_unique<Node>(std::move(name)), false);
}

Node* Node::adopt(std::unique_ptr<Node> orphan, bool keepWorldPose) {
    Node* raw = orphan.get();
    bool wasActive = raw->activeInHierarchy();
    glm::vec3 worldPos = raw->position();
    glm::quat worldRot = raw->rotation();
    glm::vec3 worldScale = raw->lossyScale();
    raw->parentNode = this;
    childNodes.push_back(std::move(orphan));
    if (keepWorldPose) {
        raw->setPosition(worldPos);
        raw->setRotation(worldRot);
        glm::vec3 parentScale = lossyScale();
        raw->setLocalScale(worldScale / parentScale);
    }
    raw->touched();
    reshaped();
    bool isActive = raw->activeInHierarchy();
    if (wasActive != isActive) raw->propagateActive(isActive);
    return raw;
}

std::unique_ptr<Node> Node::release(Node* child) {
    auto& siblings = childNodes;
    int index = child->siblingIndex();
    std::unique_ptr<Node> owned = std::move(siblings[index]);
    siblings.erase(siblings.begin() + index);
    return owned;
}

std::unique_ptr<Node> Node::detach() {
    if (!parentNode) return nullptr;
    bool wasActive = activeInHierarchy();
    parentNode->reshaped();
    std::unique_ptr<Node> self = parentNode->release(this);
    parentNode = nullptr;
    touched();
    if (wasActive != activeInHierarchy()) propagateActive(activeInHierarchy());
    return self;
}

void Node::setParent(Node* newParent, bool keepWorldPose) {
    if (!newParent || newParent == parentNode || newParent == this ||
        newParent->isDescendantOf(this))
        return;
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = activeInHierarchy();
    // A root node is not owned by anyone here; it cannot be re-parented.
    if (!parentNode) return;
    parentNode->reshaped();
    std::unique_ptr<Node> self = parentNode->release(this);
    parentNode = newParent;
    newParent->reshaped();
    newParent->childNodes.push_back(std::move(self));
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        setLocalScale(worldScale / newParent->lossyScale());
    }
    touched();
    bool isActive = activeInHierarchy();
    if (wasActive != isActive) propagateActive(isActive);
}

void Node::setParentOfAll(std::span<Node* const> nodes, Node* newParent, bool keepWorldPose) {
    if (!newParent) return;
    // Those setParent would move; a node whose parent is also moving, or that
    // is given twice, goes one by one after the rest.
    struct Move {
        Node* node;
        glm::vec3 worldPos;
        glm::quat worldRot;
        glm::vec3 worldScale;
        bool wasActive;
    };
    std::vector<Move> moves;
    std::vector<Node*> oneByOne;
    for (Node* node : nodes) {
        if (!node || !node->parentNode || node->parentNode == newParent || node == newParent ||
            newParent->isDescendantOf(node))
            continue;
        if (node->batchSlot >= 0) {
            oneByOne.push_back(node);
            continue;
        }
        node->batchSlot = static_cast<int>(moves.size());
        moves.push_back({node, {}, {}, {}, false});
    }
    std::vector<Move> kept;
    for (Move& move : moves) {
        bool nested = false;
        for (const Node* n = move.node->parentNode; n && !nested; n = n->parentNode)
            nested = n->batchSlot >= 0;
        if (nested)
            oneByOne.push_back(move.node);
        else
            kept.push_back(move);
    }
    for (Move& move : moves)
        move.node->batchSlot = -1;
    for (size_t i = 0; i < kept.size(); ++i)
        kept[i].node->batchSlot = static_cast<int>(i);

    for (Move& move : kept) {
        Node* node = move.node;
        move.worldPos = node->position();
        move.worldRot = node->rotation();
        move.worldScale = node->lossyScale();
        move.wasActive = node->activeInHierarchy();
    }
    // Each old parent lets go of its moving children in one pass.
    std::vector<std::unique_ptr<Node>> owned(kept.size());
    for (Move& move : kept) {
        Node* oldParent = move.node->parentNode;
        if (!oldParent) continue;  // its parent's pass already took it
        oldParent->reshaped();
        auto& siblings = oldParent->childNodes;
        for (auto& sibling : siblings)
            if (sibling && sibling->batchSlot >= 0 && sibling->parentNode == oldParent) {
                sibling->parentNode = nullptr;
                owned[sibling->batchSlot] = std::move(sibling);
            }
        std::erase(siblings, nullptr);
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        Node* node = kept[i].node;
        node->batchSlot = -1;
        node->parentNode = newParent;
        newParent->childNodes.push_back(std::move(owned[i]));
    }
    if (!kept.empty()) newParent->reshaped();
    glm::vec3 parentScale = newParent->lossyScale();
    for (Move& move : kept) {
        Node* node = move.node;
        if (keepWorldPose) {
            node->setPosition(move.worldPos);
            node->setRotation(move.worldRot);
            node->setLocalScale(move.worldScale / parentScale);
        }
        node->touched();
        bool isActive = node->activeInHierarchy();
        if (move.wasActive != isActive) node->propagateActive(isActive);
    }
    for (Node* node : oneByOne)
        node->setParent(newParent, keepWorldPose);
}

void Node::destroyChild(Node* childNode) {
    if (!childNode || childNode->parentNode != this) return;
    std::unique_ptr<Node> doomed = childNode->detach();
    doomed.reset();
}

Node* Node::findChild(std::string_view name) const {
    for (auto& c : childNodes)
        if (c->nodeName == name) return c.get();
    return nullptr;
}

Node* Node::find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        current = current->findChild(step);
        if (!current) return nullptr;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* n = parentNode; n; n = n->parentNode)
        if (n == ancestor) return true;
    return false;
}

bool Node::inWalkOrder(const Node& a, const Node& b) {
    if (&a == &b) return false;
    std::vector<const Node*> above, below;
    for (const Node* n = &a; n; n = n->parentNode)
        above.push_back(n);
    for (const Node* n = &b; n; n = n->parentNode)
        below.push_back(n);
    if (above.back() != below.back()) return false;
    // Down from the common root to where the two lines part.
    auto ia = above.rbegin(), ib = below.rbegin();
    while (ia + 1 != above.rend() && ib + 1 != below.rend() && *(ia + 1) == *(ib + 1))
        ++ia, ++ib;
    if (ia + 1 == above.rend()) return true;   // a is above b
    if (ib + 1 == below.rend()) return false;  // b is above a
    return (*(ia + 1))->siblingIndex() < (*(ib + 1))->siblingIndex();
}

std::string Node::path() const {
    if (!parentNode) return "";
    std::string above = parentNode->path();
    return above.empty() ? nodeName : above + "/" + nodeName;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parentNode)
        if (!n->selfActive) return false;
    return true;
}

void Node::setActive(bool active) {
    if (selfActive == active) return;
    bool wasActive = activeInHierarchy();
    selfActive = active;
    reshaped();
    bool isActive = activeInHierarchy();
    if (wasActive != isActive) propagateActive(isActive);
}

void Node::propagateActive(bool becameActive) {
    // Copies guard against handlers that add or remove components or children.
    std::vector<Component*> current;
    for (auto& c : components)
        current.push_back(c.get());
    for (Component* c : current) {
        if (becameActive)
            c->onEnable();
        else
            c->onDisable();
    }
    std::vector<Node*> kids;
    for (auto& c : childNodes)
        kids.push_back(c.get());
    for (Node* kid : kids)
        if (kid->selfActive) kid->propagateActive(becameActive);
}

void Node::attach(std::unique_ptr<Component> component) {
    component->owner = this;
    Component* raw = component.get();
    components.push_back(std::move(component));
    reshaped();
    if (activeInHierarchy()) raw->onEnable();
}

void Node::removeComponent(Component* component) {
    auto it = std::find_if(components.begin(), components.end(),
                           [component](auto& c) { return c.get() == component; });
    if (it == components.end()) return;
    std::unique_ptr<Component> doomed = std::move(*it);
    components.erase(it);
    reshaped();
    if (activeInHierarchy()) doomed->onDisable();
    doomed->onDestroy();
}

void Node::setLocalPosition(const glm::vec3& p) {
    if (sameBits(p, localPos)) return;
    localPos = p;
    touched();
}

void Node::setLocalRotation(const glm::quat& q) {
    glm::quat unit = glm::normalize(q);
    if (sameBits(unit, localRot)) return;
    localRot = unit;
    touched();
}

void Node::setLocalScale(const glm::vec3& s) {
    if (sameBits(s, localScl)) return;
    localScl = s;
    touched();
}

glm::mat4 Node::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPos);
    m *= glm::mat4_cast(localRot);
    return glm::scale(m, localScl);
}

std::uint64_t Node::chainStamp() const {
    std::uint64_t newest = ownStamp;
    for (const Node* n = parentNode; n; n = n->parentNode)
        newest = std::max(newest, n->ownStamp);
    return newest;
}

const glm::mat4& Node::localToWorldMatrix() const {
    // Made the same way every time (from this node up, one parent at a time),
    // so a kept matrix is bit for bit the one made afresh.
    std::uint64_t stamp = chainStamp();
    if (worldStamp != stamp) {
        glm::mat4 m = localMatrix();
        for (const Node* n = parentNode; n; n = n->parentNode)
            m = n->localMatrix() * m;
        worldMatrix = m;
        worldStamp = stamp;
    }
    return worldMatrix;
}

const glm::mat4& Node::worldToLocalMatrix() const {
    std::uint64_t stamp = chainStamp();
    if (inverseStamp != stamp) {
        inverseMatrix = glm::inverse(localToWorldMatrix());
        inverseStamp = stamp;
    }
    return inverseMatrix;
}

glm::vec3 Node::position() const {
    if (!parentNode) return localPos;
    return parentNode->transformPoint(localPos);
}

void Node::setPosition(const glm::vec3& world) {
    setLocalPosition(parentNode ? parentNode->inverseTransformPoint(world) : world);
}

glm::quat Node::rotation() const {
    glm::quat q = localRot;
    for (const Node* n = parentNode; n; n = n->parentNode)
        q = n->localRot * q;
    return q;
}

void Node::setRotation(const glm::quat& world) {
    setLocalRotation(parentNode ? glm::inverse(parentNode->rotation()) * world : world);
}

glm::vec3 Node::lossyScale() const {
    glm::vec3 s = localScl;
    for (const Node* n = parentNode; n; n = n->parentNode)
        s *= n->localScl;
    return s;
}

void Node::rotate(const glm::vec3& degrees, bool worldSpace) {
    glm::quat turn = quatFromEuler(degrees);
    if (worldSpace)
        setRotation(turn * rotation());
    else
        setLocalRotation(localRot * turn);
}

glm::vec3 Node::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Node::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Node::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

glm::quat Node::quatFromEuler(const glm::vec3& degrees) {
    return eulerToQuat(degrees);
}

glm::vec3 Node::eulerFromQuat(const glm::quat& q) {
    glm::vec3 angles = quatToEuler(q);
    return {wrapDegrees(angles.x), wrapDegrees(angles.y), wrapDegrees(angles.z)};
}

int Node::addDestroyListener(std::function<void(Node*)> listener) {
    auto& listeners = destroyListeners();
    int listenerId = listeners.nextId++;
    listeners.entries.emplace_back(listenerId, std::move(listener));
    return listenerId;
}

void Node::removeDestroyListener(int listenerId) {
    std::erase_if(destroyListeners().entries,
                  [listenerId](auto& entry) { return entry.first == listenerId; });
}

}  // namespace engine
