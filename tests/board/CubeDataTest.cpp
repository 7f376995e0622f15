/*
 * Checks how an itemset string is turned into a number of pictures per set, and how those pictures
 * are then drawn from an in-memory catalogue. The count tests need only the string and a total;
 * the drawing tests also fill a catalogue and seed a random generator. Between them they cover
 * rounding to the exact total, filling up from other sets, and running out of distinct pictures.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardTestKit.h"
#include "board/CubeData.h"
#include "engine/core/Log.h"

using game::CubeData;

namespace {
// Keeps only the numbers, in table order, so that a case can be compared with a plain list.
std::vector<int> counts(const std::string& itemset, int allTypes) {
    std::vector<int> out;
    for (auto& s : CubeData::shareCounts(itemset, allTypes))
        out.push_back(s.count);
    return out;
}
}  // namespace

TEST(CubeData, SharesBecomeCountsThatAddUpThroughTheFirstSet) {
    struct Case {
        std::string itemset;
        int allTypes;
        std::vector<int> expected;
    };
    for (const Case& c : std::vector<Case>{
             {"A_0.5|B_0.25|C_0.25", 8, {4, 2, 2}},
             {"A_0.75|B_0.5", 8, {4, 4}},  // 6 + 4 = 10: A gives up two
             {"A_0.5|B_0.25", 8, {6, 2}},  // 4 + 2 = 6: A takes two more
             {"A_0.6|B_0.4", 5, {3, 2}},
             // A repeated set keeps its first place and takes the later count;
             // the total counts both entries: 4 + 2 + 2 = 8.
             {"A_0.5|B_0.25|A_0.25", 8, {2, 2}},
         }) {
        EXPECT_EQ(counts(c.itemset, c.allTypes), c.expected) << c.itemset;
    }
    auto table = CubeData::shareCounts("A_0.5|B_0.25|A_0.25", 8);
    EXPECT_EQ(table[0].setId, "A");
    EXPECT_EQ(table[1].setId, "B");
}

TEST(CubeData, DrawsDistinctPicturesFromEachSet) {
    boardtest::MemoryLevels source;
    source.sets = {{"A", boardtest::sheetPictures(1, 20)}, {"B", boardtest::sheetPictures(2, 20)}};
    engine::Random random(7);
    game::Level lv;
    lv.itemset = "A_0.75|B_0.25";
    auto picks = CubeData::getCubeData(lv, 8, source, random);
    ASSERT_EQ(picks.size(), 8u);
    // A std::set drops duplicates, so a size of 8 proves that no picture was drawn twice.
    EXPECT_EQ(std::set<std::string>(picks.begin(), picks.end()).size(), 8u);
    // 0.75 of 8 is 6, so the first six picks come from sheet 1 and the last two from sheet 2.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(picks[i].substr(0, 2), "1_");
    for (int i = 6; i < 8; ++i)
        EXPECT_EQ(picks[i].substr(0, 2), "2_");
}

TEST(CubeData, SmallSetsAreMadeUpFromSetsTheLevelDoesNotName) {
    boardtest::MemoryLevels source;
    source.sets = {{"A", boardtest::sheetPictures(1, 2)},
                   {"X", boardtest::sheetPictures(3, 2)},
                   {"B", boardtest::sheetPictures(2, 10)},
                   {"Y", boardtest::sheetPictures(4, 5)}};
    engine::Random random(3);
    game::Level lv;
    lv.itemset = "A_0.75|B_0.25";  // A wants 6 of 8 but has only 2
    auto picks = CubeData::getCubeData(lv, 8, source, random);
    ASSERT_EQ(picks.size(), 8u);
    // All of A in order, then X (the first unnamed set), then Y when X runs out.
    EXPECT_EQ(std::vector<std::string>(picks.begin(), picks.begin() + 6),
              (std::vector<std::string>{"1_1", "1_2", "3_1", "3_2", "4_1", "4_2"}));
    EXPECT_EQ(picks[6].substr(0, 2), "2_");
    EXPECT_EQ(source.sets[0].second.size(), 2u);  // the catalogue's lists stay as they were
}

TEST(CubeData, SetsThatSharePicturesDoNotDrawForever) {
    boardtest::MemoryLevels source;
    // Each set wants 3 of 6, but both hold the same three pictures. A uses them up, B finds
    // nothing new and there is no unnamed set to turn to, so the draw ends with 3 picks and an
    // error.
    source.sets = {{"A", {"1_1", "1_2", "1_3"}}, {"B", {"1_1", "1_2", "1_3"}}};
    engine::Random random(3);
    engine::LogCapture log;
    game::Level lv;
    lv.itemset = "A_0.5|B_0.5";
    auto picks = CubeData::getCubeData(lv, 6, source, random);
    EXPECT_EQ(picks.size(), 3u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not enough pictures left in the set B"));
}
