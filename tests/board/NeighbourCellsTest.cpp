#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "board/CubeDesp.h"
#include "board/NeighbourCells.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// A 3 x 3 x 3 block of unit cubes on half-integer cells under one parent.
struct Block : ::testing::Test {
    engine::PhysicsWorld physics;
    engine::Node parent{"cubes"};

    engine::Node* cube(const glm::vec3& at) {
        engine::Node* node = parent.createChild("cube");
        node->setLocalPosition(at);
        node->layer = game::CubeLayer;
        node->addComponent<engine::BoxCollider>(physics, glm::vec3(1));
        return node;
    }
    void SetUp() override {
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                for (int z = 0; z < 3; ++z)
                    cube(glm::vec3(x, y, z) + 0.5f);
    }
};

TEST_F(Block, OnlyTheMiddleCubeIsClosedInOnEverySide) {
    int enclosed = 0;
    for (int i = 0; i < parent.childCount(); ++i)
        enclosed += game::NeighbourCells::enclosed(*parent.child(i), &physics);
    EXPECT_EQ(enclosed, 1);
}

// A cube on its way to the tray is turned and may stand at the grid's very
// edge; its neighbours were looked up outside the grid (a crash under play).
TEST_F(Block, ATurnedCubeAtTheGridsEdgeIsNeverEnclosed) {
    for (const glm::vec3& at : {glm::vec3(-1.5f, 0.5f, 0.5f), glm::vec3(4.5f, 4.5f, 4.5f)}) {
        engine::Node* flying = cube(at);
        flying->setLocalRotation(glm::quat(glm::vec3(0.3f, 0.2f, 0.1f)));
        EXPECT_FALSE(game::NeighbourCells::enclosed(*flying, &physics));
        flying->setLocalRotation(glm::quat(1, 0, 0, 0));
        EXPECT_FALSE(game::NeighbourCells::enclosed(*flying, &physics));
        parent.destroyChild(flying);
    }
    // A destroyed cube leaves no trace in the cells.
    EXPECT_TRUE(game::NeighbourCells::enclosed(*parent.child(13), &physics));
}

}  // namespace
