#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Node;

// Where an interface node sits inside its parent's rectangle, in canvas units
// of the 1080 x 1920 reference with y up. Anchors (0..1 of the parent) pick a
// reference point or, when they differ, stretch the rect with the parent; the
// pivot is the rect's own origin; the size delta is added to the anchored span.
//
// The anchored position (pivot relative to the anchors' reference point) is the
// node's local position x and y: there is no second copy here, so tweens that
// move, scale or turn the node move, scale or turn what is drawn and hit. Only
// the z turn and x/y scale of the node's pose matter on a flat canvas (other
// turns are projected, which squashes the rect as a card flip would).
//
// A node without a RectTransform fills its parent (anchors 0..1, no size delta);
// a node with a Canvas is the canvas rectangle, centred on the origin; a
// parentless node without a Canvas sits in a parent of the reference size.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    // Anchors 0..1 and no size delta: the rect is the parent's.
    void stretchToParent();

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);

    // The rect's size in its own units (before the node's scale).
    glm::vec2 size() const { return sizeOf(*node()); }
    // The rect in its own units, relative to the pivot.
    UiRect localRect() const { return localRectOf(*node()); }
    // Corners in canvas units: bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec2, 4> corners() const { return cornersOf(*node()); }
    // The bounding box of the corners in canvas units.
    UiRect rect() const { return rectOf(*node()); }
    bool contains(glm::vec2 canvasPoint) const { return containsPoint(*node(), canvasPoint); }

    // The same for any node, with or without a RectTransform.
    static glm::vec2 sizeOf(const Node& node);
    static UiRect localRectOf(const Node& node);
    // Maps the node's own units (origin at its pivot) to canvas units.
    static glm::mat3 canvasMatrixOf(const Node& node);
    static std::array<glm::vec2, 4> cornersOf(const Node& node);
    static UiRect rectOf(const Node& node);
    static bool containsPoint(const Node& node, glm::vec2 canvasPoint);

    // One step down the tree: the node's size and the matrix from its own units
    // to its parent's, given the parent's size. Canvas nodes are the identity.
    struct Placement {
        glm::mat3 toParent{1.0f};
        glm::vec2 size{0.0f};
    };
    static Placement place(const Node& node, glm::vec2 parentSize);
    static UiRect localRectFor(const Node& node, glm::vec2 size);
    static std::array<glm::vec2, 4> cornersFor(const glm::mat3& toCanvas, const UiRect& local);
};

}  // namespace engine
