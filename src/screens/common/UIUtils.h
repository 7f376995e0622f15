#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

namespace engine {
class Node;
}

namespace game {

// Makes one copy of a template under a parent and returns it (nullptr when it
// could not); layouts serve as templates.
using NodeTemplate = std::function<engine::Node*(engine::Node& parent)>;

// Interface helpers of the game.
class UIUtils {
public:
    // A template that builds the layout at a resource path ("layouts/fly_coin.json").
    static NodeTemplate layoutTemplate(std::string path);

    // The fly effect: instanceCnt copies of the item burst out around the canvas
    // centre, bob, and fly into target. propertyAddCnt is what they carry in
    // all: each landing reports its share to stepCallback (may be empty), every
    // item the integer share and the last one the rest, then completeCallback
    // runs once. The item's first child image is its picture.
    static void FlyDiamond(engine::TweenManager& tweens, engine::Random& random,
                           const NodeTemplate& itemTemplate, engine::Node& target, int instanceCnt,
                           int propertyAddCnt, std::function<void(int)> stepCallback,
                           std::function<void()> completeCallback);

    // The anchored position that puts the node's pivot on a canvas point, for
    // the node's anchors inside its present parent.
    static glm::vec2 anchoredPositionAt(const engine::Node& node, glm::vec2 canvasPoint);

    // The canvas node above (or at) a node; the top-most node when there is none.
    static engine::Node& canvasOf(engine::Node& node);
};

}  // namespace game
