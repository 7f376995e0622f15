/*
 * Runs the node helpers against real nodes and a tween manager stepped by hand. One test follows a
 * move, a scale and a turn to their ends; the other destroys a node in mid-tween.
 */
#include <gtest/gtest.h>

#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"

using namespace engine;

TEST(NodeTweens, MoveScaleAndTurnTheNodeThenLand) {
    TweenManager tweens;
    Node root("root");
    Node* parent = root.createChild("parent");
    // The offset tells world from local space: a local move to (0, 5, 0) would leave the cube at
    // world (10, 5, 0).
    parent->setLocalPosition({10, 0, 0});
    Node* cube = parent->createChild("cube");
    moveTo(tweens, *cube, {0, 5, 0}, 0.25f);
    scaleTo(tweens, *cube, 0.0f, 0.4f);
    localRotateBy(tweens, *cube, {0, 0, -120}, 0.4f);
    // Thirty frames make 0.5 s, past the longest tween of 0.4 s.
    for (int i = 0; i < 30; ++i)
        tweens.update(1.0f / 60.0f);
    EXPECT_NEAR(glm::distance(cube->position(), glm::vec3(0, 5, 0)), 0, 1e-4);
    EXPECT_NEAR(cube->localScale().x, 0, 1e-6);
    glm::vec3 turned = cube->localRotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(turned.x, std::cos(glm::radians(-120.0f)), 1e-4);
    EXPECT_NEAR(turned.y, std::sin(glm::radians(-120.0f)), 1e-4);
}

TEST(NodeTweens, DestroyingANodeKillsItsTweens) {
    TweenManager tweens;
    NodeTweenGuard guard(tweens);
    Node root("root");
    Node* star = root.createChild("star");
    auto* image = star->addComponent<Image>();
    bool landed = false;
    localMoveTo(tweens, *star, {0, 100, 0}, 1.0f).onComplete([&] { landed = true; });
    fadeTo(tweens, *image, 0.0f, 1.0f);
    tweens.update(0.1f);
    root.destroyChild(star);
    // Both the tween on the node and the one on its component are gone before another update runs.
    EXPECT_EQ(tweens.activeCount(), 0);
    tweens.update(1.0f);
    EXPECT_FALSE(landed);
}
