/*
 * Checks how the cube pool makes, lends out and takes back its copies, on a bare node tree with no
 * board around it. Copies come about three ways: a routine begun by StartInit, a direct makeAhead,
 * or growth when GetPooledObject finds nothing free. A lent cube stays in pooledObjectLst, so the
 * list's size tells reuse from growth.
 */
#include <gtest/gtest.h>

#include "board/CubeDesp.h"
#include "board/ObjectPool.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/routine/RoutineScheduler.h"

using game::CubeDesp;
using game::InitType;
using game::ObjectPool;

namespace {

struct PoolFixture : ::testing::Test {
    engine::FrameClock clock;
    engine::RoutineScheduler routines{clock};
    engine::FrameStepper stepper{clock, {.routines = &routines}};
    engine::Node root{"root"};
    // The extra "holder" level keeps the Root and Sibling placements apart: were the pool directly
    // under root, both would give the same parent.
    engine::Node* poolNode = root.createChild("holder")->createChild("pool");
    // Install takes the scheduler and the root node by address, so both are declared above it;
    // members initialise in declaration order.
    ObjectPool* pool = ObjectPool::install(*poolNode, &routines, &root,
                                           [] { return CubeDesp::makeCubeNode(nullptr, nullptr); });

    void frame() { stepper.step(1.0f / 60.0f); }
};

}  // namespace

TEST_F(PoolFixture, OnlyOnePoolAndCopiesMadeOneFrameAfterStart) {
    ASSERT_EQ(ObjectPool::Instance.linked(), pool);
    EXPECT_EQ(ObjectPool::install(*root.createChild("second"), &routines, &root, {}), nullptr);

    pool->StartInit();
    // StartInit only schedules the work, so the list stays empty until the stepper runs the
    // routine.
    EXPECT_TRUE(pool->pooledObjectLst.empty());
    frame();
    EXPECT_TRUE(pool->inited);
    ASSERT_EQ(pool->pooledObjectLst.size(), 10u);
    EXPECT_EQ(pool->pooledObjectLst[0]->node()->parent(), poolNode);
    EXPECT_EQ(pool->pooledObjectLst[0]->node()->position(), glm::vec3(-9999, 0, 0));
    EXPECT_EQ(routines.runningCount(), 0u);
}

TEST_F(PoolFixture, GrowsOneCopyAtATimeUnlessTold) {
    pool->pooledAmount = 2;
    pool->makeAhead();
    CubeDesp* a = pool->GetPooledObject();
    CubeDesp* b = pool->GetPooledObject();
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isUsing && b->isUsing);
    // Both copies made ahead are in use, so this third request grows the list from 2 to 3.
    CubeDesp* c = pool->GetPooledObject();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pool->pooledObjectLst.size(), 3u);
    EXPECT_EQ(c->node()->position(), glm::vec3(-9999, 0, 0));

    pool->willGrow = false;
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    EXPECT_EQ(pool->pooledObjectLst.size(), 3u);
}

TEST_F(PoolFixture, ParkedCubesAreHandedOutAgain) {
    pool->pooledAmount = 3;
    pool->makeAhead();
    std::vector<CubeDesp*> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(pool->GetPooledObject());
    engine::Node* shape = root.createChild("shape");
    for (CubeDesp* cube : first) {
        cube->node()->setParent(shape);
        cube->node()->setLocalScale(3.0f);
        cube->Destroy(poolNode);
    }
    // Parked cubes come back in the order of the first handout, and the scale of 3 set above is
    // back to 1.
    for (CubeDesp* cube : first)
        EXPECT_EQ(pool->GetPooledObject(), cube);
    EXPECT_EQ(pool->pooledObjectLst.size(), 3u);
    EXPECT_EQ(first[0]->node()->localScale(), glm::vec3(1));
}

TEST_F(PoolFixture, InitTypesPlaceCopiesAndReportBadSetUps) {
    pool->initType = InitType::Root;
    EXPECT_EQ(pool->initOneMore()->node()->parent(), &root);
    pool->initType = InitType::Sibling;
    EXPECT_EQ(pool->initOneMore()->node()->parent(), poolNode->parent());
    pool->initType = InitType::Child;
    EXPECT_EQ(pool->initOneMore()->node()->parent(), poolNode);

    engine::LogCapture log;
    pool->initType = InitType::Custom;
    EXPECT_EQ(pool->initOneMore(), nullptr);
    pool->initType = static_cast<InitType>(7);
    EXPECT_EQ(pool->initOneMore(), nullptr);
    // The three copies made above do not serve this request: the pool tries to make another, meets
    // the same bad type and logs the second "whatttttttt !!!".
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              (std::vector<std::string>{"missing parenttransform within custom init type !!!",
                                        "whatttttttt !!!", "whatttttttt !!!"}));

    engine::Node* custom = root.createChild("custom");
    pool->initType = InitType::Custom;
    pool->parentTransform = custom;
    EXPECT_EQ(pool->initOneMore()->node()->parent(), custom);
}
