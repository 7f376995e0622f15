#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "BoardFixture.h"
#include "board/CubeDesp.h"
#include "board/DropAnimation.h"
#include "board/Framing.h"
#include "board/ObjectPool.h"
#include "board/SlotDesp.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"

using boardtest::BoardFixture;
using engine::GestureType;
using game::CubeDesp;
using game::ObjectPool;

namespace {

game::Level boxLevel(int number, std::string box, float rate, std::string itemset) {
    game::Level lv;
    lv.level = number;
    lv.time = 10;
    lv.shapeId = std::move(box);
    lv.rate = rate;
    lv.itemset = std::move(itemset);
    lv.tighten = "xy_1";
    return lv;
}

std::map<int, int> typeCounts(const std::vector<CubeDesp*>& cubes) {
    std::map<int, int> counts;
    for (CubeDesp* cube : cubes)
        ++counts[cube->cubeType];
    return counts;
}

struct LevelBuild : BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        levels.sets = {{"A", boardtest::sheetPictures(1, 30)},
                       {"B", boardtest::sheetPictures(2, 30)}};
        levels.levels.push_back(boxLevel(2, "4_3_2", 0.5f, "A_0.5|B_0.5"));
        levels.levels.push_back(boxLevel(3, "2_2_2", 1.0f, "A_1"));
        levels.levels.push_back(boxLevel(4, "4_4", 1.0f, "A_1"));
        levels.levels.push_back(boxLevel(5, "3_12_1", 1.0f, "A_1"));
        progress.level = 2;
        gm->materials.resize(2);
        gm->materials[1].sheet = 2;
    }
};

}  // namespace

TEST_F(LevelBuild, BoxLevelDealsShuffledTriplesAroundTheMiddle) {
    gm->GoToLevel(2);
    ASSERT_EQ(gm->allCubes.size(), 24u);
    // ceil(0.5 x 8) = 4 pictures, padded with copies to 8 triples.
    auto counts = typeCounts(gm->allCubes);
    EXPECT_EQ(counts.size(), 4u);
    for (auto& [type, n] : counts)
        EXPECT_EQ(n % 3, 0) << type;
    // Centred: the box 0..3 x 0..2 x 0..1 sits around the origin.
    EXPECT_EQ(gm->min_x, -1.5f);
    EXPECT_EQ(gm->max_x, 1.5f);
    EXPECT_EQ(gm->min_y, -1.0f);
    EXPECT_EQ(gm->max_z, 0.5f);
    for (CubeDesp* cube : gm->allCubes) {
        EXPECT_EQ(cube->node()->parent(), gm->cubesParent);
        EXPECT_EQ(cube->material.sheet, cube->textureId == 2 ? 2 : 0);
    }
    EXPECT_TRUE(gm->isStartingAni);
    EXPECT_TRUE(rig.platform->activeSelf());
    // The play screen opens with the level's time, the banner shows and the
    // start is reported.
    EXPECT_EQ(calls, (std::vector<std::string>{"show 80"}));
    EXPECT_TRUE(ads.bannerShown);
    ASSERT_NE(stats.last("game_start"), nullptr);
    EXPECT_EQ(stats.last("game_start")->params.at("stage"), game::EventValue("2"));
    // "xy_1": lines along z close up toward z = 0.
    EXPECT_EQ(gm->moveDirs, (std::vector<glm::vec3>{{0, 0, 1}, {0, 0, -1}}));
    // Both shape roots start from the same pose.
    EXPECT_EQ(gm->cubeRoot->localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(gm->cubeSubRoot->localRotation(), gm->cubeSubRoot_shadow->localRotation());
}

TEST_F(LevelBuild, SmallBoxLeavesOutTheLastTwoCells) {
    gm->GoToLevel(3);
    ASSERT_EQ(gm->allCubes.size(), 6u);
    // The middle of the six cells is (0.5, 0.5, 0.5): the cell (1, 0, 1) is last.
    EXPECT_EQ(gm->allCubes.back()->posInMap, glm::vec3(0.5f, -0.5f, 0.5f));
}

TEST_F(LevelBuild, DataErrorsAreReported) {
    engine::LogCapture log;
    gm->GoToLevel(4);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "the size of this level is not right 4"));
    EXPECT_TRUE(gm->allCubes.empty());

    // Level 1 takes its pictures from the shape text; this one names too few.
    auto folder = std::filesystem::path(::testing::TempDir()) / "board_level_build";
    std::filesystem::create_directories(folder / "map");
    std::ofstream(folder / "map" / "first") << "0,0,0,1_1\r\n1,0,0,1_1\r\n2,0,0\r\n";
    engine::Resources::setRoot(folder);
    game::Level first = boxLevel(1, "first", 1.0f, "A_1");
    levels.levels.push_back(first);
    progress.level = 1;
    gm->GoToLevel(1);
    engine::Resources::setRoot({});
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "the data is wrong"));
    EXPECT_EQ(gm->allCubes.size(), 2u);
}

// A small catalogue with entries beyond what the game is built to: each is
// refused in one error line and never built, and the first playable entry
// after them plays in their place.
TEST_F(LevelBuild, EntriesBeyondTheLimitsAreRefusedAndTheNextOnePlays) {
    auto folder = std::filesystem::path(::testing::TempDir()) / "board_level_limits";
    std::filesystem::create_directories(folder / "map");
    std::ofstream(folder / "map" / "far") << "0,0,0\n1,0,0\n2147483000,0,0\n";
    engine::Resources::setRoot(folder);
    struct Entry {
        game::Level level;
        const char* refusal;  // nullptr: it plays
    };
    // "far" below: coordinates near 2^31, where undo once looped for ever.
    auto with = [](game::Level lv, float time, float rate) {
        lv.time = time;
        lv.rate = rate;
        return lv;
    };
    const Entry entries[] = {
        {boxLevel(10, "3_2147483647_46341", 1.0f, "A_1"), "a box side of 2147483647 is beyond 40"},
        {boxLevel(11, "10_10_11", 1.0f, "A_1"), "the box holds 1100 cubes, beyond 1000"},
        {with(boxLevel(12, "2_3_1", 1.0f, "A_1"), 1e9f, 1),
         "\"time\" 1e+09 is beyond 100000 seconds"},
        {with(boxLevel(13, "2_3_1", 1.0f, "A_1"), 10, NAN),
         "\"rate\" nan is beyond 1 (one picture per triple)"},
        {boxLevel(14, "../secret", 1.0f, "A_1"),
         "shape id \"../secret\" must name a file in map/, not a path"},
        {boxLevel(15, "far", 1.0f, "A_1"),
         "the shape line 3: coordinate 2147483000 is beyond 100 either way"},
        {boxLevel(16, "1_1_3", 1.0f, "A_0.4|B_0.3|A_0.3"),
         "3 item sets for 1 triples; each set needs a triple of its own"},
        {boxLevel(17, "2_3_1", 1.0f, "A_1"), nullptr},
    };
    std::vector<std::string> expected;
    for (const Entry& entry : entries) {
        levels.levels.push_back(entry.level);
        if (entry.refusal)
            expected.push_back("the level " + std::to_string(entry.level.level) +
                               " is refused: " + entry.refusal);
    }

    engine::LogCapture log;
    gm->GoToLevel(10);
    engine::Resources::setRoot({});
    std::vector<std::string> errors;
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, expected);
    // Level 17's six cubes are on the board, with its time.
    EXPECT_EQ(gm->allCubes.size(), 6u);
    EXPECT_EQ(calls, (std::vector<std::string>{"show 20"}));

    // With nothing playable after it, nothing is built and the game says so.
    levels.levels.pop_back();
    engine::LogCapture none;
    gm->GoToLevel(16);
    EXPECT_TRUE(none.contains(engine::LogLevel::Error, "the level 17 does not exist"));
    EXPECT_TRUE(gm->allCubes.empty());
}

TEST_F(LevelBuild, FirstLevelShowsThePicturesOfItsShapeFileAndStartsTheTutorial) {
    auto folder = std::filesystem::path(::testing::TempDir()) / "board_level_one";
    std::filesystem::create_directories(folder / "map");
    std::ofstream(folder / "map" / "1") << "0,0,0,1_5\n1,0,0,1_6\n2,0,0,1_5\n"
                                           "0,1,0,1_6\n1,1,0,1_5\n2,1,0,1_6\n";
    engine::Resources::setRoot(folder);
    levels.levels.push_back(boxLevel(1, "1", 1.0f, "A_1"));
    progress.level = 1;
    gm->GoToLevel(1);
    engine::Resources::setRoot({});
    ASSERT_EQ(gm->allCubes.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(gm->allCubes[i]->posInTexture, i % 2 == 0 ? 5 : 6) << i;

    calls.clear();
    finishDrop();
    EXPECT_FALSE(gm->isStartingAni);
    // Only the tap is live; the tutorial points at the cubes like the first one.
    EXPECT_TRUE(gm->isSubscribed(GestureType::SimpleTap));
    EXPECT_FALSE(gm->isSubscribed(GestureType::Drag));
    ASSERT_EQ(gm->lv1TutorCubes.size(), 3u);
    EXPECT_EQ(gm->lv1TutorCubes[0], gm->allCubes[0]);
    EXPECT_EQ(gm->lv1TutorCubes[1], gm->allCubes[2]);
    EXPECT_EQ(calls, (std::vector<std::string>{"tutor1"}));
}

TEST_F(LevelBuild, DropInFallsLayerByLayerAndThenListens) {
    gm->GoToLevel(2);
    // Heights -1, 0, 1: every cube starts 1 + 7.2794046 above its cell and
    // falls at 40 units a second, layer after layer, left to right.
    float raise = 1.0f + 7.2794046f;
    for (CubeDesp* cube : gm->allCubes)
        EXPECT_FLOAT_EQ(cube->node()->localPosition().y, cube->posInMap.y + raise);
    auto falls = game::DropAnimation::schedule(gm->allCubes, Frame);
    ASSERT_EQ(falls.size(), 24u);
    for (auto& fall : falls)
        EXPECT_FLOAT_EQ(fall.duration, raise / 40.0f);
    // Layer 1 (y = 0), place 2: the cubes are sorted by x within the layer.
    EXPECT_FLOAT_EQ(falls[8 + 2].at, (2 * 1 + 2) * Frame);
    EXPECT_EQ(falls[8 + 2].cube->posInMap, glm::vec3(-0.5f, 0, -0.5f));
    EXPECT_FLOAT_EQ(falls.back().at, (2 * 2 + 7) * Frame);

    // On the frame clock: the last cube has not moved before its start, the
    // first has; nothing listens until every cube has landed.
    CubeDesp* last = falls.back().cube;
    CubeDesp* first = falls.front().cube;
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_FLOAT_EQ(last->node()->localPosition().y, last->posInMap.y + raise);
    EXPECT_LT(first->node()->localPosition().y, first->posInMap.y + raise);
    EXPECT_TRUE(gm->isStartingAni);
    EXPECT_FALSE(gm->isSubscribed(GestureType::SimpleTap));

    int frames = 10;
    while (gm->isStartingAni && frames < 600) {
        frame();
        ++frames;
    }
    // 11 frames of stagger plus 0.207 s of fall.
    EXPECT_NEAR(frames * Frame, 11 * Frame + raise / 40.0f, 2 * Frame);
    for (CubeDesp* cube : gm->allCubes)
        EXPECT_FLOAT_EQ(cube->node()->localPosition().y, cube->posInMap.y);
    for (GestureType type :
         {GestureType::SimpleTap, GestureType::TouchUp, GestureType::Drag, GestureType::DragEnd,
          GestureType::TouchStart, GestureType::DragStart, GestureType::TouchDown})
        EXPECT_TRUE(gm->isSubscribed(type));
}

TEST_F(LevelBuild, DropInTimingAtSixtyFramesASecond) {
    // Four layers of three: the cube at place 2 of layer 3 starts at 8 / 60 s.
    std::vector<CubeDesp*> cubes;
    std::vector<std::unique_ptr<engine::Node>> nodes;
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x >= 0; --x) {
            nodes.push_back(CubeDesp::makeCubeNode(nullptr, nullptr));
            auto* cube = nodes.back()->getComponent<CubeDesp>();
            cube->posInMap = glm::vec3(x, y, 0);
            cubes.push_back(cube);
        }
    auto falls = game::DropAnimation::schedule(cubes, 1.0f / 60.0f);
    ASSERT_EQ(falls.size(), 12u);
    EXPECT_EQ(falls[11].cube->posInMap, glm::vec3(2, 3, 0));
    EXPECT_NEAR(falls[11].at, 0.1333f, 1e-4);
}

TEST_F(LevelBuild, ReleaseParksEverythingAndTheNextBuildReusesThePool) {
    gm->GoToLevel(2);
    finishDrop();
    size_t made = ObjectPool::Instance->pooledObjectLst.size();
    EXPECT_EQ(made, 24u);
    // One cube sits in a tray slot when the level ends.
    CubeDesp* inTray = gm->allCubes.back();
    gm->allCubes.pop_back();
    gm->waitZoneSlots[0]->CurrCubeHolder(inTray);
    gm->gameOver = gm->success = gm->isHinting = true;
    gm->reviveNum = 2;
    tweens.sequence().setId("hint sequence").appendInterval(6);

    gm->releaseScene();
    EXPECT_TRUE(gm->allCubes.empty());
    EXPECT_EQ(gm->waitZoneSlots[0]->CurrCubeHolder(), nullptr);
    EXPECT_EQ(inTray->node()->parent(), ObjectPool::Instance->node());
    EXPECT_EQ(inTray->cubeType, -1);
    EXPECT_FALSE(gm->gameOver || gm->success || gm->isHinting);
    EXPECT_EQ(gm->reviveNum, 0);
    EXPECT_FALSE(gm->isSubscribed(GestureType::SimpleTap));
    EXPECT_FALSE(gm->isSubscribed(GestureType::TouchDown));
    EXPECT_FALSE(rig.platform->activeSelf());
    EXPECT_FALSE(tweens.isTweening("hint sequence"));

    gm->GoToLevel(2);
    EXPECT_EQ(gm->allCubes.size(), 24u);
    EXPECT_EQ(ObjectPool::Instance->pooledObjectLst.size(), made);
}

TEST_F(LevelBuild, TallShapesStandFurtherBack) {
    // 12 units tall: at least (12 + 8) x 0.5 / tan 20 = 27.47 from the camera.
    EXPECT_NEAR(game::Framing::distance(12, 3, 9.0f / 16.0f), 27.475f, 1e-3);
    // Narrow shapes are framed as if 5 wide; wide ones by their width.
    float narrow = (5 + 1.9f) / (9.0f / 16.0f * 0.72794044f);
    EXPECT_FLOAT_EQ(game::Framing::distance(0, 2, 9.0f / 16.0f), narrow);
    EXPECT_FLOAT_EQ(game::Framing::distance(0, 8, 9.0f / 16.0f),
                    (8 + 1.9f) / (9.0f / 16.0f * 0.72794044f));

    gm->cubeSubRotation = glm::vec3(0);
    gm->GoToLevel(5);  // 3 x 12 x 1, upright: 11 units between the lowest and highest cube
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(gm->cubeRoot->position().z,
                    std::max((11.0f + 8) * 0.5f / 0.36397022f, narrow) - 20);
}

namespace {

// Every corner of every cube as the camera sees it, in viewport units.
engine::UiRect seenCorners(const std::vector<CubeDesp*>& cubes, const engine::Camera& camera) {
    engine::UiRect seen{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (CubeDesp* cube : cubes) {
        glm::mat4 toWorld = cube->node()->localToWorldMatrix();
        for (int c = 0; c < 8; ++c) {
            glm::vec3 corner(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f);
            glm::vec2 p(camera.worldToViewportPoint(toWorld * glm::vec4(corner, 1)));
            seen.min = glm::min(seen.min, p);
            seen.max = glm::max(seen.max, p);
        }
    }
    return seen;
}

}  // namespace

TEST_F(LevelBuild, TheShapeFillsTheBandStandingAtItsFootAndDropsInFromBehindItsTop) {
    // The band of the reference canvas, 1080 x 1920 centred on 0, and inside
    // it the margin of 30 canvas units, in viewport units.
    screens.band = engine::UiRect{{-540, -500}, {540, 450}};
    engine::UiRect inside{{30.0f / 1080, (960 - 470.0f) / 1920},
                          {1 - 30.0f / 1080, 1380.0f / 1920}};
    levels.levels.push_back(boxLevel(6, "8_2_2", 1.0f, "A_1"));
    for (int level : {2, 5, 6}) {
        SCOPED_TRACE("level " + std::to_string(level));
        gm->GoToLevel(level);
        // Every cube starts above the band's top, where the interface hides it.
        ASSERT_TRUE(gm->dropInCeiling());
        EXPECT_NEAR(*gm->dropInCeiling(), 1410.0f / 1920, 1e-5f);
        EXPECT_GE(seenCorners(gm->allCubes, camera).min.y, *gm->dropInCeiling());
        finishDrop();
        EXPECT_FALSE(gm->dropInCeiling());

        // Landed: inside the band less its margin, centred across it, standing
        // at its foot (on the platform), and as large as it goes one way or
        // the other.
        engine::UiRect seen = seenCorners(gm->allCubes, camera);
        EXPECT_GE(seen.min.x, inside.min.x - 1e-4f);
        EXPECT_LE(seen.max.x, inside.max.x + 1e-4f);
        EXPECT_GE(seen.min.y, inside.min.y - 1e-4f);
        EXPECT_LE(seen.max.y, inside.max.y + 1e-4f);
        EXPECT_NEAR(seen.center().x, inside.center().x, 1e-3f);
        EXPECT_NEAR(seen.min.y, inside.min.y, 1e-3f);
        EXPECT_TRUE(seen.width() > inside.width() - 1e-3f ||
                    seen.height() > inside.height() - 1e-3f)
            << seen.width() << " x " << seen.height();
    }
}

TEST_F(LevelBuild, ASmallShapeStopsAtTheLargestCube) {
    screens.band = engine::UiRect{{-540, -500}, {540, 450}};
    levels.levels.push_back(boxLevel(6, "3_1_1", 1.0f, "A_1"));
    gm->GoToLevel(6);
    finishDrop();
    // One unit at the shape's depth spans a quarter of the band's smaller
    // side (its height less the margins: 890 canvas units of 1920).
    glm::vec3 root = gm->cubeRoot->position();
    float unit = camera.worldToViewportPoint(root + glm::vec3(0, 1, 0)).y -
                 camera.worldToViewportPoint(root).y;
    EXPECT_NEAR(unit, 0.25f * 890.0f / 1920, 1e-4f);
    EXPECT_LT(seenCorners(gm->allCubes, camera).height(), 890.0f / 1920);
}

TEST_F(LevelBuild, ShuffleIsAPermutationDrivenByTheBoardGenerator) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    gm->rng.seed(9);
    gm->Shuffle(list);
    std::vector<int> again{1, 2, 3, 4, 5, 6, 7, 8};
    gm->rng.seed(9);
    gm->Shuffle(again);
    EXPECT_EQ(list, again);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> empty;
    gm->Shuffle(empty);
}

TEST_F(LevelBuild, SheetMaterialsCountFromOne) {
    EXPECT_EQ(gm->getMat(0), nullptr);
    EXPECT_EQ(gm->getMat(-1), nullptr);
    EXPECT_EQ(gm->getMat(1), &gm->materials[0]);
    EXPECT_EQ(gm->getMat(2), &gm->materials[1]);
    EXPECT_EQ(gm->getMat(3), nullptr);
}

TEST_F(LevelBuild, LeavingDuringTheDropInOpensNoInput) {
    gm->GoToLevel(2);
    for (int i = 0; i < 5; ++i)
        frame();
    gm->releaseScene();
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_FALSE(gm->isSubscribed(GestureType::SimpleTap));
    for (CubeDesp* cube : ObjectPool::Instance->pooledObjectLst)
        EXPECT_EQ(cube->node()->position(), glm::vec3(-9999, 0, 0));
}

TEST_F(LevelBuild, OneControllerAndThePlatformSpansTheView) {
    EXPECT_EQ(game::GameManager::Instance.linked(), gm);
    engine::Node other("other");
    EXPECT_EQ(game::GameManager::install(other, gm->context()), nullptr);

    // The view is 10.191166 x aspect wide at the platform; 0.4 is left over.
    gm->platformSpriteWidth = 4;
    rig.platformImg->setLocalScale(glm::vec3(0.5f, 1, 1));
    gm->onEnable();
    EXPECT_FLOAT_EQ(rig.platform->localScale().x, (camera.aspect() * 10.191166f - 0.4f) / 2.0f);
}
