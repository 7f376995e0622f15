#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

using engine::Node;
using engine::ParticleSystem;

// The enabled particle systems under a node are the ones a walk of the tree
// finds active, in the walk's order, whatever was switched, moved or
// destroyed in between.
TEST(EnabledList, ActiveComponentsUnderARootComeInTheWalksOrder) {
    engine::Random random(5);
    Node world("world"), elsewhere("elsewhere");
    std::vector<Node*> nodes{&world};
    for (int i = 0; i < 60; ++i) {
        Node* parent = nodes[random.range(0, static_cast<int>(nodes.size()))];
        Node* node = parent->createChild("node " + std::to_string(i));
        if (random.range(0, 2) == 0) node->addComponent<ParticleSystem>();
        nodes.push_back(node);
    }
    elsewhere.addComponent<ParticleSystem>();
    for (int round = 0; round < 30; ++round) {
        Node* node = nodes[random.range(1, static_cast<int>(nodes.size()))];
        switch (random.range(0, 4)) {
            case 0:
                node->setActive(!node->activeSelf());
                break;
            case 1:
                node->setSiblingIndex(0);
                break;
            case 2:
                if (!nodes[1]->isDescendantOf(node) && nodes[1] != node)
                    node->setParent(nodes[1], false);
                break;
            default:
                if (auto* system = node->getComponent<ParticleSystem>())
                    node->removeComponent(system);
                else
                    node->addComponent<ParticleSystem>();
        }
        std::vector<ParticleSystem*> walked;
        world.getComponentsInChildren(walked, false);
        EXPECT_EQ(ParticleSystem::activeUnder(world), walked) << "round " << round;
    }
}
