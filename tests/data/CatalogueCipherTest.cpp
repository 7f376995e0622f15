#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "data/ApplicationModel.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/Settings.h"

using engine::LogCapture;
using engine::LogLevel;
using game::ApplicationModel;

namespace {

std::vector<std::uint8_t> bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

class CatalogueCipher : public ::testing::Test {
protected:
    void SetUp() override { ApplicationModel::reset(); }
    void TearDown() override {
        engine::Resources::setRoot({});
        engine::Settings::reload();
        ApplicationModel::reset();
    }
};

}  // namespace

TEST_F(CatalogueCipher, KeyIsTheFiftyCharacterSetting) {
    const auto& key = ApplicationModel::EncryptionKey();
    ASSERT_EQ(key.size(), 50u);
    EXPECT_EQ(std::string(key.begin(), key.end()), engine::Settings::getString("catalogue.key"));
}

TEST_F(CatalogueCipher, XorRepeatsTheKeyAndUndoesItself) {
    const auto& key = ApplicationModel::EncryptionKey();
    std::string text(120, 'a');
    text += "[{\"level\": 1, \"shapeId\": \"first\"}]";
    auto enciphered = ApplicationModel::____(bytes(text));
    ASSERT_EQ(enciphered.size(), text.size());
    for (std::size_t i : {0u, 49u, 50u, 51u, 119u})
        EXPECT_EQ(enciphered[i], std::uint8_t('a' ^ key[i % 50])) << i;
    EXPECT_EQ(ApplicationModel::_____(enciphered), text);
}

TEST_F(CatalogueCipher, NothingInGivesNothingOut) {
    EXPECT_TRUE(ApplicationModel::____({}).empty());
    EXPECT_EQ(ApplicationModel::_____({}), "");
}

TEST_F(CatalogueCipher, AKeyOfTheWrongLengthIsReported) {
    engine::Settings::set("catalogue.key", "short key");
    LogCapture log;
    EXPECT_EQ(ApplicationModel::EncryptionKey().size(), 9u);
    EXPECT_TRUE(
        log.contains(LogLevel::Error, "the catalogue key must be 50 printable ASCII characters"));
}

TEST_F(CatalogueCipher, ShippedCatalogueLoadsAtFirstUse) {
    LogCapture log;
    const auto& levels = ApplicationModel::levels();
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
    ASSERT_GT(levels.size(), 20u);
    for (int n = 1; n <= static_cast<int>(levels.size()); ++n)
        EXPECT_NE(ApplicationModel::getLevel(n), nullptr) << n;
    EXPECT_FALSE(ApplicationModel::ItemSets().empty());
    // Every set a level names exists.
    for (const auto& level : levels) {
        std::string itemset = level.itemset;
        std::size_t start = 0;
        while (start <= itemset.size()) {
            std::size_t bar = itemset.find('|', start);
            std::string entry = itemset.substr(start, bar - start);
            EXPECT_NE(ApplicationModel::getCubeTypes(entry.substr(0, entry.find('_'))), nullptr)
                << level.level;
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    }
}

TEST_F(CatalogueCipher, MissingOrUnreadableFilesLeaveAnEmptyCatalogue) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("tricube_cipher_" + std::to_string(::getpid()));
    fs::create_directories(folder / "data");
    // A level file enciphered with the right key but holding no JSON array.
    auto junk = ApplicationModel::____(bytes("{\"level\": 1}"));
    std::ofstream(folder / "data" / "level_config", std::ios::binary)
        .write(reinterpret_cast<const char*>(junk.data()), std::streamsize(junk.size()));
    engine::Resources::setRoot(folder);

    LogCapture log;
    ApplicationModel::loadOrInit();
    EXPECT_TRUE(ApplicationModel::levels().empty());
    EXPECT_TRUE(ApplicationModel::ItemSets().empty());
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"the catalogue file data/level_config is not a JSON array",
                                        "the catalogue file data/Item_sets is missing"}));
    fs::remove_all(folder);
}
