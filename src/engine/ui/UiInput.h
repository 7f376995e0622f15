#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace engine {

class Button;
class Node;
class ScrollView;

// Routes one finger (or the mouse) to the interface under a canvas root. A
// press goes to the top-most raycast target under the finger (later in tree
// order is on top) and from there to the nearest button or scroll view above
// it. A button clicks when the finger lifts over the same button; a finger that
// travels past DragThreshold inside a scroll view drags it instead. Every call
// says whether the interface took the finger, so the 3D board ignores it; a
// gesture that began on the interface belongs to it until the finger lifts.
class UiInput {
public:
    // Canvas units a finger may wander before a press becomes a scroll.
    static constexpr float DragThreshold = 20.0f;

    explicit UiInput(Node& canvasRoot);
    ~UiInput();
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    // Positions in screen pixels, origin top-left, y down.
    bool pointerDown(glm::vec2 screenPixel);
    bool pointerMove(glm::vec2 screenPixel);
    bool pointerUp(glm::vec2 screenPixel);
    bool captured() const { return isCaptured; }

    // Lets scroll views measure flicks and coast.
    void update(float dt);

    // What a finger at a canvas point would touch.
    struct Hit {
        Node* target = nullptr;
        Button* button = nullptr;  // the nearest button at or above the target
        bool clickable = false;    // that button may click now
        ScrollView* scroll = nullptr;
    };
    std::optional<Hit> hitTest(glm::vec2 canvasPoint) const;
    glm::vec2 toCanvas(glm::vec2 screenPixel) const;

private:
    void forget(const Node* gone);
    void release();

    Node& root;
    int destroyListenerId;
    bool isCaptured = false;
    Button* pressedButton = nullptr;
    ScrollView* scrollCandidate = nullptr;
    ScrollView* draggedScroll = nullptr;
    glm::vec2 downPoint{0.0f};
    glm::vec2 lastPoint{0.0f};
};

}  // namespace engine
