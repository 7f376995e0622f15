#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "board/CubeDesp.h"
#include "board/CubeDrawList.h"
#include "engine/core/Node.h"

using game::CubeDesp;

TEST(CubeDrawList, ListsPlacedCubesWithSheetCellTintAndWorldMatrix) {
    engine::Node root("root");
    engine::Node* shape = root.createChild("shape");
    shape->setLocalPosition({0, 0, 7});
    auto place = [&](int cell) {
        engine::Node* node = shape->adopt(CubeDesp::makeCubeNode(nullptr, nullptr));
        auto* cube = node->getComponent<CubeDesp>();
        cube->SetData({1, 0, 0}, cell, 3, nullptr);
        node->setLocalPosition({1, 0, 0});
        return cube;
    };
    place(12);
    CubeDesp* selected = place(13);
    selected->material.color = {0, 1, 0, 1};
    place(14)->Destroy(&root);            // parked
    place(15)->node()->setActive(false);  // hidden

    std::vector<engine::CubeInstance> list;
    game::CubeDrawList::collect(root, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].sheet, 3);
    EXPECT_EQ(list[0].cell, 12);
    EXPECT_EQ(glm::vec3(list[0].model[3]), glm::vec3(1, 0, 7));
    EXPECT_EQ(list[0].tint.a, 0.0f);
    EXPECT_EQ(list[1].cell, 13);
    EXPECT_GT(list[1].tint.a, 0.0f);
    EXPECT_EQ(glm::vec3(list[1].tint), glm::vec3(0, 1, 0));
}

namespace {

// A 5 x 5 x 5 box that tightens downwards: taps, merges, tightening, undo and
// a shuffle move its cubes about.
struct DrawnCubes : boardtest::PlayFixture {
    std::optional<game::CubeDrawList> kept;

    void SetUp() override {
        PlayFixture::SetUp();
        progress.tutor1 = progress.tutor2 = true;
        for (game::Level& lv : levels.levels) {
            lv.shapeId = "5_5_5";
            lv.rate = 0.3f;
            lv.tighten = "y_-1";
        }
        play(3);
        kept.emplace(*rig.board);
    }
    // What the kept list draws is what the walk lists less the closed-in cubes,
    // matrix for matrix; and the cubes visibility closes in are hidden from rays.
    void expectSameAsFromScratch(const std::string& when) {
        std::vector<engine::CubeInstance> drawn, all;
        kept->collect(drawn);
        game::CubeDrawList::collect(*rig.board, all);
        std::vector<const CubeDesp*> closed = game::CubeDrawList::closedIn(*rig.board);
        ASSERT_EQ(drawn.size() + closed.size(), all.size()) << when;
        EXPECT_EQ(kept->hiddenLastTime(), static_cast<int>(closed.size())) << when;
        size_t next = 0;
        for (const engine::CubeInstance& instance : all) {
            bool left = std::any_of(closed.begin(), closed.end(), [&](const CubeDesp* c) {
                return c->node()->localToWorldMatrix() == instance.model;
            });
            if (left) continue;
            ASSERT_LT(next, drawn.size()) << when;
            EXPECT_EQ(drawn[next].model, instance.model) << when;
            EXPECT_EQ(drawn[next].cell, instance.cell) << when;
            EXPECT_EQ(drawn[next].tint, instance.tint) << when;
            ++next;
        }
        for (const CubeDesp* cube : closed)
            EXPECT_FALSE(cube->VisibleByRays()) << when;
        // The pictures held ahead are those of the cubes left out, each once.
        std::vector<std::pair<int, int>> leftOut;
        for (const CubeDesp* cube : closed)
            leftOut.push_back({cube->textureId, cube->posInTexture});
        std::sort(leftOut.begin(), leftOut.end());
        leftOut.erase(std::unique(leftOut.begin(), leftOut.end()), leftOut.end());
        EXPECT_EQ(kept->picturesLeftOut(), leftOut) << when;
    }
    bool sawTightening = false, sawShuffling = false, sawUndoing = false;
    void runChecking(float seconds, const std::string& when) {
        for (int i = 0; i < static_cast<int>(seconds / Frame); ++i) {
            frame();
            sawTightening = sawTightening || gm->isTightening;
            sawShuffling = sawShuffling || gm->isShuffling;
            sawUndoing = sawUndoing || gm->isUndoing;
            expectSameAsFromScratch(when + " frame " + std::to_string(i));
        }
    }
};

}  // namespace

TEST_F(DrawnCubes, TheKeptListEqualsTheListFromScratchThroughAGame) {
    std::vector<engine::CubeInstance> drawn;
    kept->collect(drawn);
    // The box's inside (3 x 3 x 3 cells, less what the two cells the deal
    // leaves empty open up) is not drawn.
    EXPECT_GE(kept->hiddenLastTime(), 20);
    EXPECT_LE(kept->hiddenLastTime(), 27);
    expectSameAsFromScratch("landed");

    // A triple with a cube at the bottom merges: the cubes above it fall.
    auto lowest =
        std::min_element(gm->allCubes.begin(), gm->allCubes.end(),
                         [](CubeDesp* a, CubeDesp* b) { return a->posInMap.y < b->posInMap.y; });
    auto byType = boardByType();
    auto& triple = byType[(*lowest)->cubeType];
    for (int i = 0; i < 3; ++i) {
        gm->OnTapCube(triple[i]);
        runChecking(0.1f, "tap " + std::to_string(i));
    }
    runChecking(2.0f, "merge and tightening");

    // Two more taps, one undone.
    for (CubeDesp* cube : {gm->allCubes.front(), gm->allCubes.back()}) {
        gm->OnTapCube(cube);
        runChecking(0.5f, "tap");
    }
    gm->UndoLogic();
    runChecking(1.0f, "undo");

    // Every cube trades its cell.
    gm->shuffleCubes();
    runChecking(1.5f, "shuffle");
    EXPECT_GT(kept->hiddenLastTime(), 0);

    EXPECT_TRUE(sawTightening);
    EXPECT_TRUE(sawShuffling);
    EXPECT_TRUE(sawUndoing);

    // A new level from the pool.
    gm->GoToLevel(4);
    runChecking(0.3f, "drop-in");
    finishDrop();
    expectSameAsFromScratch("second level");
}
