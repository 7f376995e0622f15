#include <gtest/gtest.h>

#include "TrayFixture.h"
#include "board/BoardRig.h"
#include "board/ObjectPool.h"
#include "board/SlotDesp.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

using boardtest::TrayFixture;
using game::CubeDesp;

namespace {

// Six triples' worth of cubes: four A, four B, four C, three D, one E, F, G.
const std::string Letters = "AAAABBBBCCCCDDDEFG";

bool contains(const std::vector<CubeDesp*>& list, const CubeDesp* cube) {
    return std::find(list.begin(), list.end(), cube) != list.end();
}

struct Tray : TrayFixture {
    void SetUp() override {
        TrayFixture::SetUp();
        play("9_2_1");
        setTypes(Letters);
    }
    std::string groups() const {
        std::string out;
        for (const auto& group : gm->pairs) {
            if (!out.empty()) out += '|';
            for (const CubeDesp* cube : group)
                out += letter(cube);
        }
        return out;
    }
    // Frames after the last tap until the cube starts merging.
    int framesUntilMerging(CubeDesp* cube, int limit = 60) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (cube->isMerging) return i + 1;  // the tap's own frame counts
        }
        return -1;
    }
};

}  // namespace

TEST_F(Tray, CubesJoinTheirKindAndAFourthQueuesBehindATriple) {
    struct Case {
        const char* taps;
        const char* tray;
        const char* groups;
    };
    const Case cases[] = {
        {"ABA", "AAB", "AA|B"},
        {"AABA", "AAAB", "AAA|B"},
        {"BAAACA", "BAAACA", "B|AAA|C|A"},
        {"ABC", "ABC", "A|B|C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        play("9_2_1");
        setTypes(Letters);
        tapLetters(c.taps);
        EXPECT_EQ(trayLetters(), c.tray);
        EXPECT_EQ(groups(), c.groups);
        expectLayout();
        EXPECT_EQ(gm->placedCubes.size(), std::string(c.taps).size());
        for (CubeDesp* cube : gm->cubesInSlots) {
            EXPECT_TRUE(cube->isFlying);
            EXPECT_FALSE(contains(gm->allCubes, cube));
        }
    }
}

TEST_F(Tray, TripleTappedQuicklyRestartsItsFlightsAndMergesWhenTheLastLands) {
    CubeDesp* first = inShape('A');
    tapLetters("AAA");
    std::vector<CubeDesp*> three = gm->cubesInSlots;
    // Fifteen frames after the first tap it would have landed; the third tap
    // sent it off again for a full 0.25 s.
    run(12 * Frame);
    EXPECT_TRUE(first->isFlying);
    EXPECT_TRUE(hookNames().empty());
    int frames = 1 + 12 + framesUntilMerging(first) - 1;
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 16);

    // Stars fly left to right, one combo, one medium tap, one sparkle burst.
    for (CubeDesp* cube : three)
        EXPECT_TRUE(cube->isMerging);
    EXPECT_TRUE(gm->cubesInSlots.empty());
    EXPECT_TRUE(gm->pairs.empty());
    EXPECT_EQ(hookNames(),
              (std::vector<std::string>{"calcuCombo", "flyStar 1", "flyStar 2", "flyStar 3"}));
    EXPECT_EQ(haptics.played, (std::vector<game::HapticKind>{game::HapticKind::MediumImpact}));
    ASSERT_EQ(gm->megeEffs.size(), 1u);
    engine::Node* effect = gm->megeEffs[0];
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(effect->getComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(soundCount("selected"), 3);

    // 0.4 s: the cubes shrank away and are parked; 1.4 s: the effect is hidden.
    run(0.42f);
    for (CubeDesp* cube : three) {
        EXPECT_EQ(cube->cubeType, -1);
        EXPECT_EQ(cube->node()->parent(), game::ObjectPool::Instance->node());
    }
    EXPECT_TRUE(effect->activeSelf());
    run(1.0f);
    EXPECT_FALSE(effect->activeSelf());
    // The pooled effect serves the next merge.
    EXPECT_EQ(gm->getMergeEff(), effect);
}

TEST_F(Tray, NeighboursSlideAtTenUnitsASecondWhileTheNewCubeFlies) {
    tapLetters("AABC");
    run(0.5f);
    CubeDesp* b = gm->cubesInSlots[2];
    CubeDesp* c = gm->cubesInSlots[3];
    CubeDesp* third = inShape('A');
    tap(third);
    EXPECT_EQ(trayLetters(), "AAABC");
    // One slot over at 10 units a second, well before the flight lands.
    float step = glm::distance(gm->waitZoneSlots[2]->HolderPosition(),
                               gm->waitZoneSlots[3]->HolderPosition());
    ASSERT_LT(step / 10, 0.2f);
    run(step / 10 + Frame);
    EXPECT_LT(glm::distance(b->node()->position(), gm->waitZoneSlots[3]->HolderPosition()), 1e-3f);
    EXPECT_LT(glm::distance(c->node()->position(), gm->waitZoneSlots[4]->HolderPosition()), 1e-3f);
    EXPECT_TRUE(third->isFlying);

    // After the merge B and C slide back to the first two slots, from slots
    // three and four.
    framesUntilMerging(third);
    run(0.42f);
    EXPECT_EQ(trayLetters(), "BC");
    expectLayout();
    // Three slots back.
    float back = 3 * step / 10;
    run(back - 2 * Frame);
    EXPECT_GT(glm::distance(b->node()->position(), gm->waitZoneSlots[0]->HolderPosition()), 1e-3f);
    run(3 * Frame);
    EXPECT_LT(glm::distance(b->node()->position(), gm->waitZoneSlots[0]->HolderPosition()), 1e-3f);
    EXPECT_LT(glm::distance(c->node()->position(), gm->waitZoneSlots[1]->HolderPosition()), 1e-3f);
}

TEST_F(Tray, SeventhCubeEndsTheLevelOnlyWhenItCompletesNoTriple) {
    tapLetters("AABBCC");
    run(0.5f);
    tap(inShape('A'));
    EXPECT_EQ(gm->cubesInSlots.size(), 7u);
    EXPECT_FALSE(gm->gameOver);
    run(1.0f);
    EXPECT_EQ(trayLetters(), "BBCC");

    // Seven without three alike: the tray is full.
    play("9_2_1");
    setTypes(Letters);
    hooked.clear();
    tapLetters("AABBCCD");
    EXPECT_TRUE(gm->gameOver);
    EXPECT_EQ(hookNames(), (std::vector<std::string>{"pauseTimeCD", "revive out space"}));

    // Further taps only play the sound.
    size_t placed = gm->placedCubes.size();
    int selected = soundCount("selected");
    tap(gm->allCubes.front());
    EXPECT_EQ(gm->placedCubes.size(), placed);
    EXPECT_EQ(soundCount("selected"), selected + 1);
}

TEST_F(Tray, TapWhileEverySlotIsHeldLeavesTheCubeInTheShape) {
    tapLetters("AABBCC");
    run(0.5f);
    tap(inShape('A'));
    CubeDesp* d = inShape('D');
    engine::LogCapture log;
    tap(d);
    // A refused tap is no error: a debug line with its reason.
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Debug,
                     "tap refused: every tray slot is held by a cube still landing or merging"));
    EXPECT_EQ(gm->cubesInSlots.size(), 7u);
    EXPECT_TRUE(contains(gm->allCubes, d));
    EXPECT_FALSE(contains(gm->placedCubes, d));
    EXPECT_FALSE(d->isFlying);
    EXPECT_EQ(d->node()->parent(), gm->cubesParent);
    EXPECT_EQ(soundCount("selected"), 8);

    // Once the triple has merged the same cube goes in.
    run(0.8f);
    tap(d);
    EXPECT_EQ(trayLetters(), "BBCCD");
    EXPECT_FALSE(contains(gm->allCubes, d));
}

TEST_F(Tray, BusyBoardOrTrayCubeTakesNoTap) {
    using Flag = bool game::GameManager::*;
    for (Flag flag : {&game::GameManager::isHinting, &game::GameManager::isUndoing,
                      &game::GameManager::isShuffling, &game::GameManager::isTightening,
                      &game::GameManager::success, &game::GameManager::gameOver}) {
        gm->*flag = true;
        int selected = soundCount("selected");
        tap(inShape('A'));
        EXPECT_TRUE(gm->cubesInSlots.empty());
        EXPECT_TRUE(gm->placedCubes.empty());
        EXPECT_EQ(soundCount("selected"), selected + 1);
        gm->*flag = false;
    }
    // A cube already in the tray: nothing, not even the sound.
    tap(inShape('A'));
    run(0.5f);
    int selected = soundCount("selected");
    tap(gm->cubesInSlots[0]);
    EXPECT_EQ(gm->placedCubes.size(), 1u);
    EXPECT_EQ(soundCount("selected"), selected);
}

TEST_F(Tray, HintButtonGreysOutWithSixKindsInTheTray) {
    tapLetters("ABCDE");
    EXPECT_EQ(hintStates, (std::vector<bool>{true, true, true, true, true}));
    tap(inShape('F'));
    EXPECT_FALSE(hintStates.back());
}

TEST_F(Tray, FirstTutorialTakesOnlyThePointedCubeThenHandsOverToTurning) {
    // The first play of level 1 points at the three cubes of one kind in turn.
    progress.level = 1;
    progress.tutor1 = progress.tutor2 = false;
    screens.onTutor2 = [this] { hook("tutor2"); };
    gm->unsubscribeAllGestures();
    gm->subscribeGesture(engine::GestureType::SimpleTap);
    gm->lv1TutorCubes = {shape[0], shape[1], shape[2]};

    tap(shape[1]);
    EXPECT_TRUE(gm->cubesInSlots.empty());
    EXPECT_EQ(soundCount("selected"), 0);
    tap(shape[0]);
    tap(shape[1]);
    EXPECT_EQ(gm->lv1TutorCubes, std::vector<game::CubeDesp*>{shape[2]});
    EXPECT_FALSE(progress.tutor1);
    EXPECT_FALSE(gm->isSubscribed(engine::GestureType::Drag));
    tap(shape[2]);
    EXPECT_EQ(gm->cubesInSlots.size(), 3u);
    EXPECT_TRUE(progress.tutor1);
    EXPECT_EQ(hookNames().back(), "tutor2");
    // Taps wait for the first drag; turning is open.
    EXPECT_FALSE(gm->isSubscribed(engine::GestureType::SimpleTap));
    EXPECT_TRUE(gm->isSubscribed(engine::GestureType::Drag));
    EXPECT_TRUE(gm->isSubscribed(engine::GestureType::TouchStart));
}

// The end of the first lesson is stored once, as it ends: the level's later
// taps store nothing (every write is a disk sync on the frame of the tap), and
// a replay of level 1 none at all.
TEST_F(Tray, TheFirstLessonsEndIsStoredOnceNotAtEveryTap) {
    struct CountingProgress : game::MemoryProgress {
        int tutor1Writes = 0;
        void setTutor1Finished(bool finished) override {
            ++tutor1Writes;
            MemoryProgress::setTutor1Finished(finished);
        }
    } counting;
    counting.level = 1;
    counting.tutor1 = counting.tutor2 = true;
    gm->context().progress = &counting;
    // A replay: no lesson.
    tap(shape[5]);
    tap(shape[6]);
    EXPECT_EQ(counting.tutor1Writes, 0);

    counting.tutor1 = false;
    gm->lv1TutorCubes = {shape[0], shape[1], shape[2]};
    for (int i = 0; i < 5; ++i)
        tap(shape[i]);
    EXPECT_EQ(gm->allCubes.size(), shape.size() - 7);
    EXPECT_TRUE(counting.tutor1);
    EXPECT_EQ(counting.tutor1Writes, 1);
    gm->context().progress = &progress;
}

// A tray cube turns with its slot; at any turn, seen by the camera, it stays
// clear of its neighbours and inside the screen, on screens from a tall phone
// to a wide window, and it is no smaller than it has to be.
TEST_F(Tray, TurningCubesNeverReachTheirNeighbours) {
    for (glm::vec2 screen : {glm::vec2(540, 1170), glm::vec2(540, 960), glm::vec2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        engine::Camera view;
        view.setScreenSize(screen);
        engine::Node parent("other screen");
        game::BoardContext ctx = context(levels, progress, parent);
        ctx.camera = &view;
        game::BoardRig other = game::BoardRig::build(parent, ctx);
        ASSERT_EQ(other.slots.size(), 7u);

        float narrowestGap = screen.x, smallestFace = screen.x;
        // Two full spins: the first from the upright start, then the steady one.
        for (int f = 0; f < 60 * 20; ++f) {
            frame();
            std::vector<glm::vec2> spans;
            for (game::SlotDesp* slot : other.slots) {
                glm::mat4 toWorld = slot->node()->localToWorldMatrix();
                glm::vec2 span(screen.x, 0);
                for (int c = 0; c < 8; ++c) {
                    glm::vec4 corner(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f,
                                     c & 4 ? 0.5f : -0.5f, 1);
                    float x = view.worldToScreenPoint(toWorld * corner).x;
                    span = {std::min(span.x, x), std::max(span.y, x)};
                }
                spans.push_back(span);
            }
            EXPECT_GE(spans.front().x, 0);
            EXPECT_LE(spans.back().y, screen.x);
            for (size_t i = 1; i < spans.size(); ++i)
                narrowestGap = std::min(narrowestGap, spans[i].x - spans[i - 1].y);
            glm::vec3 centre = other.slots[3]->node()->position();
            float edge =
                view.worldToScreenPoint(centre + glm::vec3(other.tray->lossyScale().x, 0, 0)).x -
                view.worldToScreenPoint(centre).x;
            smallestFace = std::min(smallestFace, edge);
        }
        EXPECT_GT(narrowestGap, 0);
        // A cube's edge is near two thirds of the distance between slot centres.
        float pitch = view.worldToScreenPoint(other.slots[4]->node()->position()).x -
                      view.worldToScreenPoint(other.slots[3]->node()->position()).x;
        EXPECT_GT(smallestFace, 0.62f * pitch);
    }
}
