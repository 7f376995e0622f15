#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/ApplicationModel.h"
#include "engine/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;
using game::ApplicationModel;
using game::ItemSet;
using game::Level;

namespace {

Level levelEntry(int number, std::string shape = "3_3_3") {
    Level level;
    level.level = number;
    level.time = 10;
    level.shapeId = std::move(shape);
    level.itemset = "A_1";
    level.rate = 0.5f;
    level.tighten = "0";
    return level;
}

// A catalogue of `count` levels numbered 1..count, each shape naming its position.
std::vector<Level> numberedLevels(int count) {
    std::vector<Level> levels;
    for (int i = 0; i < count; ++i)
        levels.push_back(levelEntry(i + 1, "pos" + std::to_string(i)));
    return levels;
}

class CatalogueLookup : public ::testing::Test {
protected:
    void SetUp() override { ApplicationModel::reset(); }
    void TearDown() override { ApplicationModel::reset(); }
};

}  // namespace

TEST_F(CatalogueLookup, FirstEntryInResourceOrderWins) {
    auto levels = numberedLevels(30);
    levels[4].level = 3;  // a second level 3, after the first
    ApplicationModel::setCatalogue(levels, {});
    ASSERT_NE(ApplicationModel::getLevel(3), nullptr);
    EXPECT_EQ(ApplicationModel::getLevel(3)->shapeId, "pos2");
    EXPECT_EQ(ApplicationModel::getLevelById(3)->shapeId, "pos2");
    // The returned entry is the catalogue's own.
    EXPECT_EQ(ApplicationModel::getLevelById(3), &ApplicationModel::levels()[2]);
}

TEST_F(CatalogueLookup, LevelsPastTheEndReplayFromThe21stEntry) {
    ApplicationModel::setCatalogue(numberedLevels(100), {});
    struct Case {
        int level;
        const char* shape;
    } cases[] = {{100, "pos99"}, {101, "pos41"}, {160, "pos20"}, {180, "pos40"},
                 {179, "pos39"}, {181, "pos41"}, {1000, "pos60"}};
    for (const Case& c : cases) {
        const Level* level = ApplicationModel::getLevelById(c.level);
        ASSERT_NE(level, nullptr) << c.level;
        EXPECT_EQ(level->shapeId, c.shape) << c.level;
    }
    // getLevel does not wrap.
    EXPECT_EQ(ApplicationModel::getLevel(101), nullptr);
}

TEST_F(CatalogueLookup, MissingNumbersWithinTheCountGiveNothing) {
    auto levels = numberedLevels(30);
    levels[6].level = 31;  // level 7 is missing, 31 exists
    ApplicationModel::setCatalogue(levels, {});
    for (int missing : {7, 0, -3})
        EXPECT_EQ(ApplicationModel::getLevelById(missing), nullptr);
    EXPECT_EQ(ApplicationModel::getLevelById(31)->shapeId, "pos6");
    EXPECT_EQ(ApplicationModel::getLevelById(32)->shapeId, "pos22");
}

TEST_F(CatalogueLookup, ASmallCatalogueHasNothingToReplay) {
    ApplicationModel::setCatalogue(numberedLevels(20), {});
    EXPECT_EQ(ApplicationModel::getLevelById(21), nullptr);
    EXPECT_NE(ApplicationModel::getLevelById(20), nullptr);
}

TEST_F(CatalogueLookup, CubeTypesComeFromTheFirstMatchingSet) {
    ApplicationModel::setCatalogue({}, {{"A", "1_1|1_2", {}}, {"B", "2_1", {}}, {"A", "3_3", {}}});
    const auto* types = ApplicationModel::getCubeTypes("A");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(*types, (std::vector<std::string>{"1_1", "1_2"}));
    EXPECT_EQ(types, &ApplicationModel::ItemSets()[0]._types);

    LogCapture log;
    EXPECT_EQ(ApplicationModel::getCubeTypes("a"), nullptr);
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"the setId a dose not exist in itemSets"});
}

TEST_F(CatalogueLookup, CubeTypesExceptSkipsTheListedSets) {
    ApplicationModel::setCatalogue({}, {{"A", "1_1", {}}, {"B", "2_1|2_2", {}}, {"C", "3_1", {}}});
    std::string setId = "unchanged";
    const auto* types = ApplicationModel::getCubeTypesExcept({"A", "C"}, setId);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(setId, "B");
    EXPECT_EQ(types->size(), 2u);

    LogCapture log;
    EXPECT_EQ(ApplicationModel::getCubeTypesExcept({"C", "B", "A"}, setId), nullptr);
    EXPECT_EQ(setId, "");
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"the config dose not right, please check"});
}

TEST(ItemSetTypes, SplitsOnceAndKeepsEmptyPieces) {
    ItemSet set{"A", "1_1|2_5|", {}};
    const auto& types = set.Types();
    EXPECT_EQ(types, (std::vector<std::string>{"1_1", "2_5", ""}));
    // The cache is used while it holds anything, whatever types says now.
    set.types = "4_4";
    EXPECT_EQ(&set.Types(), &types);
    EXPECT_EQ(set.Types().size(), 3u);
    // An emptied cache is split again.
    set._types.clear();
    EXPECT_EQ(set.Types(), std::vector<std::string>{"4_4"});
}

TEST(ItemSetTypes, AnEmptyTextIsOneEmptyPicture) {
    ItemSet set{"A", "", {}};
    EXPECT_EQ(set.Types(), std::vector<std::string>{""});
}

TEST(CatalogueRecords, JsonFillsFieldsByNameAndIgnoresTheCache) {
    auto levels = game::parseLevels(
        R"([{"level": 4, "time": 7.5, "shapeId": "heart", "itemset": "A_0.6|B_0.4",
             "rate": 0.6, "tighten": "xy_1", "extra": true}, {"level": 5}])");
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 2u);
    EXPECT_EQ((*levels)[0].level, 4);
    EXPECT_FLOAT_EQ((*levels)[0].time, 7.5f);
    EXPECT_EQ((*levels)[0].shapeId, "heart");
    EXPECT_EQ((*levels)[0].itemset, "A_0.6|B_0.4");
    EXPECT_FLOAT_EQ((*levels)[0].rate, 0.6f);
    EXPECT_EQ((*levels)[0].tighten, "xy_1");
    EXPECT_EQ((*levels)[1].shapeId, "");

    auto sets = game::parseItemSets(R"([{"id": "A", "types": "1_1", "_types": ["9_9"]}])");
    ASSERT_TRUE(sets);
    EXPECT_TRUE((*sets)[0]._types.empty());
    EXPECT_EQ((*sets)[0].Types(), std::vector<std::string>{"1_1"});

    // A number its field cannot hold keeps the default, as a mistyped field
    // does (converting it was undefined behaviour; found by fuzzing).
    auto huge = game::parseLevels(
        R"([{"level": 3.3e53, "time": 1e39, "rate": -1e300}, {"level": 4294967297},
            {"level": 2.5, "time": 12}])");
    ASSERT_TRUE(huge);
    ASSERT_EQ(huge->size(), 3u);
    for (const game::Level& level : *huge)
        EXPECT_EQ(level.level, 0);
    EXPECT_EQ((*huge)[0].time, 0.0f);
    EXPECT_EQ((*huge)[0].rate, 0.0f);
    EXPECT_FLOAT_EQ((*huge)[2].time, 12.0f);

    EXPECT_FALSE(game::parseLevels("{\"level\": 1}"));
    EXPECT_FALSE(game::parseItemSets("not json"));
}

TEST(PropDescriptions, ByExactName) {
    EXPECT_EQ(ApplicationModel::GetPropDespByName("hint"), "Collects a pair");
    EXPECT_EQ(ApplicationModel::GetPropDespByName("undo"), "Undo the last cube");
    EXPECT_EQ(ApplicationModel::GetPropDespByName("Hint"), "error prop desp");
    EXPECT_EQ(ApplicationModel::GetPropDespByName(""), "error prop desp");
    EXPECT_EQ(ApplicationModel::hintDesp, "Collects a pair");
    EXPECT_EQ(ApplicationModel::undoDesp, "Undo the last cube");
}
