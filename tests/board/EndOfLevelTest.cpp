#include <gtest/gtest.h>

#include <cmath>

#include "TrayFixture.h"
#include "engine/render/ParticleSystem.h"
#include "services/EventCatalogue.h"

using boardtest::TrayFixture;
using game::CubeDesp;

namespace {

struct EndOfLevel : TrayFixture {
    // Runs frames until the condition holds; the game time it took.
    template <typename Condition>
    double timeUntil(Condition done, float limit = 5.0f) {
        double start = now();
        for (int i = 0; i < static_cast<int>(limit / Frame) && !done(); ++i)
            frame();
        EXPECT_TRUE(done());
        return now() - start;
    }
};

float maxAbs(const glm::vec3& p) {
    return std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
}

}  // namespace

TEST_F(EndOfLevel, StuckTrayShufflesOnlyWithOneOrTwoFreeSlotsAndNothingToComplete) {
    struct Case {
        const char* name;
        const char* tray;
        // Cubes of A on the surface besides the two hidden ones of each kind.
        int visibleA;
        bool shuffles;
    };
    const Case cases[] = {
        {"four free slots", "ABC", 0, false},
        {"two free, one A visible", "AABCD", 1, false},
        {"two free, all hidden", "ABCDE", 0, true},
        {"one free, all hidden", "ABCDEF", 0, true},
        {"two free, a triple pending", "AAABC", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 7 x 7 x 7 block: the cubes within one cell of the middle lie two
        // layers deep and are seen from nowhere.
        play("7_7_7");
        std::vector<CubeDesp*> hidden, front;
        for (size_t i = 0; i < shape.size(); ++i) {
            shape[i]->cubeType = 100 + static_cast<int>(i);
            if (maxAbs(shape[i]->posInMap) <= 1) hidden.push_back(shape[i]);
            if (shape[i]->posInMap.z == -3) front.push_back(shape[i]);
        }
        std::string tray = c.tray;
        std::vector<CubeDesp*> taps;
        size_t hiddenUsed = 0, frontUsed = 0;
        for (char kind : std::string("ABCDEF")) {
            int type = kind - 'A' + 1;
            int inTray = static_cast<int>(std::count(tray.begin(), tray.end(), kind));
            if (inTray == 0) continue;
            for (int k = 0; k < 2; ++k)
                hidden[hiddenUsed++]->cubeType = type;
            if (kind == 'A')
                for (int k = 0; k < c.visibleA; ++k)
                    front[frontUsed++]->cubeType = type;
        }
        for (char kind : tray) {
            front[frontUsed]->cubeType = kind - 'A' + 1;
            taps.push_back(front[frontUsed++]);
        }
        for (size_t k = 0; k < hiddenUsed; ++k)
            ASSERT_FALSE(hidden[k]->Visible());

        // No frame runs, so no cube moves, not even for a shuffle: the last
        // tap meets the board as built.
        for (size_t k = 0; k + 1 < taps.size(); ++k)
            gm->AddCubeToSlot(taps[k]);
        gm->isShuffling = false;
        engine::LogCapture log;
        gm->AddCubeToSlot(taps.back());
        EXPECT_EQ(gm->cubesInSlots.size(), tray.size());
        EXPECT_EQ(gm->isShuffling, c.shuffles);
        EXPECT_EQ(log.contains(engine::LogLevel::Debug, "will shuffle the cubes"), c.shuffles);
    }
}

TEST_F(EndOfLevel, LastMergesWinOnceAdvanceTheLevelAndShowTheVictoryAfterSettling) {
    play("6_1_1");
    setTypes("AAABBB");
    screens.onSettleResult = [this] { return &tweens.sequence().appendInterval(2.0f); };
    screens.timeStarCount = 4;
    tapLetters("AAABBB");
    double lastTap = now();
    double won = timeUntil([&] { return gm->success; });
    // Landing 0.25 s, then 0.4 s of shrinking before the win check.
    EXPECT_NEAR(won, 0.65, 2 * Frame);
    EXPECT_EQ(progress.level, 3);
    // The win is recorded at once with the level's stars and the time's.
    EXPECT_EQ(progress.wonStars, 3 + 4);
    EXPECT_TRUE(gm->successEff->activeSelf());
    for (int i = 0; i < gm->successEff->childCount(); ++i)
        EXPECT_TRUE(gm->successEff->child(i)->getComponent<engine::ParticleSystem>()->isPlaying());
    // The second merge ends after the winning one.
    frame();
    std::vector<std::string> names = hookNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "onSuccess"), 1);

    double winAt = lastTap + won;
    timeUntil([&] { return !hookNames().empty() && hookNames().back().rfind("victory", 0) == 0; });
    EXPECT_EQ(hookNames().back(), "victory 3 at level 3");
    EXPECT_NEAR(hooked.back().at - winAt, 2.0, 2 * Frame);
    EXPECT_FALSE(gm->successEff->activeSelf());

    // Fireworks at 0, 0.7, 1.1 and 1.4 s.
    std::vector<std::pair<std::string, double>> fireworks;
    for (const Timed& s : sounds)
        if (s.what.rfind("firework", 0) == 0) fireworks.push_back({s.what, s.at - winAt});
    ASSERT_EQ(fireworks.size(), 4u);
    const std::pair<const char*, double> expected[] = {{"firework_shoot", 0},
                                                       {"firework_explode1", 0.7},
                                                       {"firework_explode2", 1.1},
                                                       {"firework_explode3", 1.4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fireworks[i].first, expected[i].first);
        EXPECT_NEAR(fireworks[i].second, expected[i].second, 2 * Frame);
    }

    ASSERT_EQ(stats.count("game_finish"), 1);
    const game::EventParams& finish = stats.last("game_finish")->params;
    EXPECT_EQ(game::EventCatalogue::check("game_finish", finish), std::vector<std::string>{});
    EXPECT_EQ(finish.at("result"), game::EventValue("success"));
    EXPECT_NEAR(std::get<double>(finish.at("time")), clock.timeSinceLevelLoad() - gm->enterGameTime,
                0.1);
    EXPECT_EQ(finish.at("stars"), game::EventValue(std::int64_t{3}));
    EXPECT_EQ(finish.at("stage"), game::EventValue("2"));
    EXPECT_EQ(finish.at("revive_num"), game::EventValue(std::int64_t{0}));
    EXPECT_EQ(finish.at("reason"), game::EventValue(""));
}

TEST_F(EndOfLevel, SpaceReviveUndoesSevenTimesAndResumesAfterOnePointSevenSeconds) {
    play("9_2_1");
    setTypes("AAAABBBBCCCCDDDEFG");
    tapLetters("AABBCCD");
    ASSERT_TRUE(gm->gameOver);
    run(0.5f);
    // The most recent tap goes back first.
    std::vector<CubeDesp*> expectedOrder(gm->placedCubes.rbegin(), gm->placedCubes.rend());

    double start = now();
    gm->OnRevive_NoSpace();
    EXPECT_EQ(sounds.back().what, "magic");
    EXPECT_EQ(gm->reviveNum, 1);
    std::vector<CubeDesp*> returned;
    std::vector<double> returnedAt;
    while (gm->gameOver && now() - start < 3) {
        frame();
        for (CubeDesp* cube : gm->allCubes)
            if (std::find(shape.begin(), shape.end(), cube) != shape.end() &&
                std::find(returned.begin(), returned.end(), cube) == returned.end() &&
                std::find(expectedOrder.begin(), expectedOrder.end(), cube) !=
                    expectedOrder.end()) {
                returned.push_back(cube);
                returnedAt.push_back(now() - start);
            }
    }
    EXPECT_NEAR(now() - start, 1.7, 2 * Frame);
    EXPECT_EQ(returned, expectedOrder);
    ASSERT_EQ(returnedAt.size(), 7u);
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(returnedAt[k], 0.2 * k, 2 * Frame) << k;
    EXPECT_TRUE(gm->cubesInSlots.empty());

    // A second revive, by time, counts in the finish event.
    gm->gameOver = true;
    gm->OnRevive_NoTime();
    EXPECT_FALSE(gm->gameOver);
    gm->LogFinish("fail", 2, "out space");
    ASSERT_EQ(stats.count("game_finish"), 1);
    const game::EventParams& finish = stats.last("game_finish")->params;
    EXPECT_EQ(finish.at("result"), game::EventValue("fail"));
    EXPECT_EQ(finish.at("revive_num"), game::EventValue(std::int64_t{2}));
    EXPECT_EQ(finish.at("reason"), game::EventValue("out space"));
}
