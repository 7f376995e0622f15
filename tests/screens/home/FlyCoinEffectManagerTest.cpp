/*
 * Tests the burst manager as a component whose bursts are ended by the tween manager. Bursts are
 * kept in one pool for each kind, and an idle one is handed out before a new one is made.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "screens/home/FlyCoinEffectManager.h"

using game::FlyCoinEffectManager;
using game::FlyType;

TEST(FlyCoinEffectManager, BurstsArePooledByKind) {
    engine::TweenManager tweens;
    engine::NodeTweenGuard guard(tweens);
    // Declared after the tweens and their guard, so the nodes are destroyed first.
    engine::Node canvas("canvas");
    canvas.addComponent<engine::Canvas>();
    auto* effects = canvas.createChild("effects")->addComponent<FlyCoinEffectManager>(tweens);
    ASSERT_EQ(FlyCoinEffectManager::Instance, effects);
    // A second manager is not the instance and plays nothing.
    auto* second = canvas.createChild("other")->addComponent<FlyCoinEffectManager>(tweens);
    second->PlayEffect({0, 0, 0}, FlyType::Star);
    EXPECT_TRUE(second->effectsPool_stars.empty());

    effects->PlayEffect({100, 200, 5}, FlyType::Star);
    effects->PlayEffect({0, 0, 0}, FlyType::Star);
    ASSERT_EQ(effects->effectsPool_stars.size(), 2u);
    // The depth passed in is dropped: z was 5 and comes out as 0.
    EXPECT_EQ(effects->effectsPool_stars[0]->localPosition(), glm::vec3(100, 200, 0));
    EXPECT_TRUE(effects->effectsPool_coins.empty());
    // Both stars are still playing, so the pool has to grow to three.
    effects->PlayEffect({0, 0, 0}, FlyType::Star);
    EXPECT_EQ(effects->effectsPool_stars.size(), 3u);

    // Finished bursts switch themselves off and are handed out again.
    for (int i = 0; i < 60; ++i)
        tweens.update(1.0f / 60);
    for (engine::Node* burst : effects->effectsPool_stars)
        EXPECT_FALSE(burst->activeSelf());
    effects->PlayEffect({0, 0, 0}, FlyType::Star);
    // Three stars are idle, yet a coin burst takes none of them and starts its own pool.
    effects->PlayEffect({0, 0, 0}, FlyType::Coin);
    EXPECT_EQ(effects->effectsPool_stars.size(), 3u);
    EXPECT_EQ(effects->effectsPool_coins.size(), 1u);
    EXPECT_TRUE(effects->effectsPool_stars[0]->activeSelf());
}
