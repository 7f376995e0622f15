#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

TEST(ParticleSystem, ABurstWaitsItsDelayFliesFromTheNodeAndBurnsOut) {
    Node root("root");
    Node* firework = root.createChild("firework");
    firework->setPosition({1, 2, 3});
    ParticleBurst burst;
    burst.count = 30;
    burst.delay = 0.5f;
    burst.life.max = 1.0f;
    auto* system = firework->addComponent<ParticleSystem>(burst);
    system->play();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_TRUE(system->liveSparks().empty());
    for (int i = 0; i < 31; ++i)
        system->update(1.0f / 60.0f);
    ASSERT_EQ(system->liveSparks().size(), 30u);
    for (auto& spark : system->liveSparks())
        EXPECT_LT(glm::distance(spark.position, glm::vec3(1, 2, 3)), 0.5f);
    for (int i = 0; i < 70; ++i)
        system->update(1.0f / 60.0f);
    EXPECT_FALSE(system->isPlaying());
}
