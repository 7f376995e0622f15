#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PlayFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

using boardtest::PlayFixture;
using game::CubeDesp;

namespace {

struct Hint : PlayFixture {
    void SetUp() override {
        PlayFixture::SetUp();
        restart();
    }
    // A fresh deal of level 3 with five hints and nothing recorded.
    void restart() {
        progress.tutor1 = progress.tutor2 = true;
        progress.hints = 5;
        sounds.clear();
        play(3);
        // Letters name the board's types in order of first appearance.
        types.clear();
        for (CubeDesp* cube : gm->allCubes)
            if (std::find(types.begin(), types.end(), cube->cubeType) == types.end())
                types.push_back(cube->cubeType);
    }
    // A letter whose board cubes can all be seen (not the hidden middle one).
    char seenLetter(char from) const {
        for (char letter = from;; ++letter) {
            std::vector<CubeDesp*> cubes = boardByType().at(type(letter));
            if (std::all_of(cubes.begin(), cubes.end(), [](CubeDesp* c) { return c->Visible(); }))
                return letter;
        }
    }

    int type(char letter) const { return types[letter - 'A']; }
    // Taps the first board cube of each letter's type into the tray.
    void fillTray(const std::string& letters) {
        for (char letter : letters)
            tapIntoTray(boardByType().at(type(letter)).front());
    }
    // Types of the board cubes, to see later which ones left the board.
    std::vector<std::pair<CubeDesp*, int>> snapshot() const {
        std::vector<std::pair<CubeDesp*, int>> board;
        for (CubeDesp* cube : gm->allCubes)
            board.emplace_back(cube, cube->cubeType);
        return board;
    }
    std::vector<int> leftBoard(const std::vector<std::pair<CubeDesp*, int>>& before) const {
        std::vector<int> gone;
        for (auto [cube, type] : before)
            if (std::find(gm->allCubes.begin(), gm->allCubes.end(), cube) == gm->allCubes.end())
                gone.push_back(type);
        return gone;
    }
    bool lit(CubeDesp* cube) const { return tweens.isTweening(cube->selectAniId()); }

    std::vector<int> types;
};

}  // namespace

TEST_F(Hint, BoosterCollectsTheCubesThatCompleteAGroup) {
    struct Case {
        std::string tray;
        std::string collected;
    };
    // Empty tray: the first board cube's type; a tray with two free slots: the
    // first of the best count, stopping at 2; one free slot: the most frequent.
    const Case cases[] = {{"", "AAA"}, {"ABB", "B"}, {"ABC", "AA"}, {"AABCDE", "A"}};
    for (const Case& c : cases) {
        restart();
        fillTray(c.tray);
        auto before = snapshot();
        gm->HintLogic();
        run(1);
        std::vector<int> expected;
        for (char letter : c.collected)
            expected.push_back(type(letter));
        EXPECT_EQ(leftBoard(before), expected) << c.tray;
        EXPECT_EQ(progress.hints, 4) << c.tray;
        // The magic of the hint, then the merge it completes: its click and pop.
        EXPECT_EQ(sounds, (std::vector<std::string>{"magic", "merge click", "merge pop"}))
            << c.tray;
        // Hinted cubes are not taps: undo never brings them back.
        EXPECT_EQ(gm->placedCubes.size(), c.tray.size()) << c.tray;
    }
}

TEST_F(Hint, CubesLeaveOneEveryFifthOfASecond) {
    size_t start = gm->allCubes.size();
    gm->HintLogic();
    EXPECT_TRUE(gm->isHinting);
    frame();
    EXPECT_EQ(gm->allCubes.size(), start - 1);
    run(0.15f);
    EXPECT_EQ(gm->allCubes.size(), start - 1);
    run(0.1f);
    EXPECT_EQ(gm->allCubes.size(), start - 2);
    run(0.2f);
    EXPECT_EQ(gm->allCubes.size(), start - 3);
    // Busy until 0.2 s after the last cube.
    EXPECT_TRUE(gm->isHinting);
    run(0.2f);
    EXPECT_FALSE(gm->isHinting);
}

TEST_F(Hint, RefusedHintsSpendNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        engine::LogLevel level;
        const char* text;
    };
    const Case cases[] = {
        // Six types in six slots leave no room for a group.
        {"six types", [this] { fillTray("ABCDEF"); }, engine::LogLevel::Warning,
         "this hint is not enough space to merge"},
        // Empty tray with fewer than three of the first board cube's type.
        {"lone type", [this] { gm->allCubes.front()->cubeType = 999; }, engine::LogLevel::Error,
         "something is wrong, this hint is error!"},
        // The board is busy.
        {"busy", [this] { gm->isShuffling = true; }, engine::LogLevel::Debug, nullptr},
    };
    for (const Case& c : cases) {
        restart();
        c.prepare();
        size_t board = gm->allCubes.size();
        engine::LogCapture log;
        gm->HintLogic();
        run(1);
        if (c.text) {
            EXPECT_TRUE(log.contains(c.level, c.text)) << c.name;
        }
        EXPECT_FALSE(gm->isHinting) << c.name;
        EXPECT_EQ(progress.hints, 5) << c.name;
        EXPECT_TRUE(sounds.empty()) << c.name;
        EXPECT_EQ(gm->allCubes.size(), board) << c.name;
    }
}

TEST_F(Hint, MostFrequentTrayTypeStopsAtTwo) {
    int most = -5;
    EXPECT_EQ(gm->getMostCubeFromSlots(most), -1);
    EXPECT_EQ(most, 0);
    fillTray("ABBCC");
    EXPECT_EQ(gm->getMostCubeFromSlots(most), type('B'));
    EXPECT_EQ(most, 2);
}

TEST_F(Hint, IdleHintLightsThreeBoardCubesSixSecondsAfterTheLastPlay) {
    // The level build armed it; a fresh arming restarts the 6 s.
    run(3);
    gm->autoHint();
    run(5.9f);
    EXPECT_TRUE(gm->currHintings.empty());
    run(0.2f);
    ASSERT_EQ(gm->currHintings.size(), 3u);
    for (CubeDesp* cube : gm->currHintings) {
        EXPECT_EQ(cube->cubeType, gm->currHintings[0]->cubeType);
        EXPECT_TRUE(lit(cube));
        EXPECT_TRUE(cube->Visible());
    }

    // A tray cube of the group is part of it but stays dark.
    restart();
    char b = seenLetter('B');
    fillTray(std::string(1, b));
    gm->autoHint();
    run(6.1f);
    ASSERT_EQ(gm->currHintings.size(), 3u);
    EXPECT_EQ(gm->currHintings[0], gm->cubesInSlots[0]);
    EXPECT_FALSE(lit(gm->currHintings[0]));
    EXPECT_TRUE(lit(gm->currHintings[1]));
    EXPECT_TRUE(lit(gm->currHintings[2]));
    EXPECT_EQ(gm->currHintings[2]->cubeType, type(b));

    // The cycle comes back every 9.6 s and chooses afresh: the tapped cube
    // of the group is dark now.
    CubeDesp* tapped = gm->currHintings[1];
    tapIntoTray(tapped);
    run(9.7f);
    ASSERT_EQ(gm->currHintings.size(), 3u);
    EXPECT_EQ(gm->currHintings[1], tapped);
    EXPECT_FALSE(lit(tapped));
    EXPECT_TRUE(lit(gm->currHintings[2]));
    EXPECT_TRUE(tweens.isTweening("hint sequence"));
}

TEST_F(Hint, NoIdleHintFromLevelSixOrBeforeTheSecondTutorial) {
    for (int level : {6, 3}) {
        progress.tutor2 = level != 3;
        play(level);
        run(30);
        EXPECT_TRUE(gm->currHintings.empty()) << level;
        EXPECT_FALSE(tweens.isTweening("hint sequence")) << level;
    }
}

TEST_F(Hint, IdleHintChoice) {
    // Nothing in the tray: the first type with three exposed cubes.
    auto pick = gm->getPairCanHint();
    ASSERT_TRUE(pick.has_value());
    ASSERT_EQ(pick->size(), 3u);
    for (CubeDesp* cube : *pick)
        EXPECT_TRUE(cube->Visible());

    // A complete triple still in the tray list comes first: all three are
    // tray cubes, so nothing on the board lights up.
    fillTray("AAAB");
    pick = gm->getPairCanHint();
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(*pick,
              std::vector<CubeDesp*>(gm->cubesInSlots.begin(), gm->cubesInSlots.begin() + 3));

    // Seven cubes in the tray leave no room for any group.
    restart();
    fillTray("AABBCCD");
    EXPECT_FALSE(gm->getPairCanHint().has_value());

    // Six types in the tray: nothing either.
    restart();
    fillTray("ABCDEF");
    EXPECT_FALSE(gm->getPairCanHint().has_value());

    // Fewer than four exposed cubes on the board.
    restart();
    keepOnly([n = 0](CubeDesp*) mutable { return n++ < 3; });
    EXPECT_FALSE(gm->getPairCanHint().has_value());

    // Five tray cubes whose types cannot be completed: an empty choice.
    restart();
    fillTray("AB");
    auto board = boardByType();
    for (char letter : std::string("AB"))
        for (CubeDesp* cube : board.at(type(letter)))
            cube->cubeType = 1000 + letter;
    fillTray("CDE");
    board = boardByType();
    for (char letter : std::string("CDE"))
        for (CubeDesp* cube : board.at(type(letter)))
            cube->cubeType = 2000 + letter;
    pick = gm->getPairCanHint();
    ASSERT_TRUE(pick.has_value());
    EXPECT_TRUE(pick->empty());
}
