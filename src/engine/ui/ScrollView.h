#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Node;

// A vertical list window: its own rect is the viewport that clips what is
// drawn, and the content child (found by path, anchored to the top) slides up
// and down under the finger. The offset is the content's local y: 0 shows the
// top, larger values show what lies further down. It never leaves 0 ..
// contentHeight - viewportHeight. After a flick it coasts for a moment.
class ScrollView : public Component {
public:
    ~ScrollView() override;
    // Every scroll view active in the hierarchy under root, in tree order.
    static std::vector<ScrollView*> activeUnder(const Node& root);
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    std::string contentPath = "content";
    bool inertia = true;
    // The share of the coasting speed left after one second.
    float decelerationRate = 0.135f;

    Node* content() const;
    float offset() const;
    void setOffset(float offset);
    float maxOffset() const;
    float velocity() const { return speed; }

    // Finger steps, in canvas units; a finger moving up moves the content up.
    void beginDrag();
    void dragBy(float dy);
    void endDrag();
    bool dragging() const { return isDragging; }

    // Measures the finger's speed while dragging and coasts afterwards.
    void update(float dt);

private:
    bool isDragging = false;
    float speed = 0.0f;
    float pendingDrag = 0.0f;
};

}  // namespace engine
