#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempFolder.h"
#ifdef __EMSCRIPTEN__
#include "engine/prefs/web/BrowserPreferenceStore.h"
#endif

using engine::PreferenceStore;

namespace {

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>(const TempFolder&)> make;
};

const StoreKind Kinds[] = {
    {"Memory", [](const TempFolder&) { return std::make_unique<engine::MemoryPreferenceStore>(); }},
    {"Sqlite",
     [](const TempFolder& folder) {
         return engine::SqlitePreferenceStore::open(folder / "prefs.sqlite");
     }},
#ifdef __EMSCRIPTEN__
    // The browser build's store, under a prefix of its own in the page's storage.
    {"Browser",
     [](const TempFolder& folder) {
         return std::make_unique<engine::BrowserPreferenceStore>(
             "tricube.test/" + folder.path().filename().string() + "/");
     }},
#endif
};

void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

// Every store must behave the same to the game: the same cases run on each.
class PreferenceStoreContract : public testing::TestWithParam<StoreKind> {
protected:
    TempFolder folder;
    std::unique_ptr<PreferenceStore> store = GetParam().make(folder);
};

TEST_P(PreferenceStoreContract, AbsentKeysReadAsTheirDefaults) {
    EXPECT_FALSE(store->hasKey("curr_level"));
    EXPECT_EQ(store->getInt("curr_level"), 0);
    EXPECT_EQ(store->getInt("curr_level", 1), 1);
    EXPECT_EQ(store->getFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store->getString("stamp", "none"), "none");
    EXPECT_EQ(store->getString("stamp"), "");
}

TEST_P(PreferenceStoreContract, ValuesRoundTripExactly) {
    struct Case {
        const char* key;
        std::function<void(PreferenceStore&)> write;
        std::function<void(const PreferenceStore&)> check;
    };
    const std::string withZero("a\0b", 3);
    const Case cases[] = {
        {"int_max", [](auto& s) { s.setInt("int_max", INT_MAX); },
         [](auto& s) { EXPECT_EQ(s.getInt("int_max", 7), INT_MAX); }},
        {"int_min", [](auto& s) { s.setInt("int_min", INT_MIN); },
         [](auto& s) { EXPECT_EQ(s.getInt("int_min", 7), INT_MIN); }},
        {"zero", [](auto& s) { s.setInt("zero", 0); },
         [](auto& s) { EXPECT_EQ(s.getInt("zero", 7), 0); }},
        {"tenth", [](auto& s) { s.setFloat("tenth", 0.1f); },
         [](auto& s) { EXPECT_EQ(s.getFloat("tenth", 7), 0.1f); }},
        {"negative", [](auto& s) { s.setFloat("negative", -1e-30f); },
         [](auto& s) { EXPECT_EQ(s.getFloat("negative", 7), -1e-30f); }},
        {"empty", [](auto& s) { s.setString("empty", ""); },
         [](auto& s) { EXPECT_EQ(s.getString("empty", "default"), ""); }},
        {"text", [](auto& s) { s.setString("text", "2026-01-01 10:00:00 \xC3\xA9"); },
         [](auto& s) { EXPECT_EQ(s.getString("text"), "2026-01-01 10:00:00 \xC3\xA9"); }},
        {"quote'; DROP TABLE prefs; --",
         [](auto& s) { s.setString("quote'; DROP TABLE prefs; --", "'\""); },
         [](auto& s) { EXPECT_EQ(s.getString("quote'; DROP TABLE prefs; --"), "'\""); }},
        {"zero_byte", [&](auto& s) { s.setString("zero_byte", withZero); },
         [&](auto& s) { EXPECT_EQ(s.getString("zero_byte"), withZero); }},
        {"", [](auto& s) { s.setInt("", 5); }, [](auto& s) { EXPECT_EQ(s.getInt(""), 5); }},
    };
    for (auto& c : cases)
        c.write(*store);
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store->hasKey(c.key));
        c.check(*store);
    }
}

TEST_P(PreferenceStoreContract, KeysAreExactAndCaseSensitive) {
    store->setInt("Hint", 1);
    store->setInt("hint_", 2);
    EXPECT_FALSE(store->hasKey("hint"));
    EXPECT_EQ(store->getInt("hint", -1), -1);
    EXPECT_EQ(store->getInt("Hint"), 1);
    EXPECT_EQ(store->getInt("hint_"), 2);
}

TEST_P(PreferenceStoreContract, ReadingAnotherKindGivesTheDefault) {
    store->setInt("i", 3);
    store->setFloat("f", 2.5f);
    store->setString("s", "4");
    EXPECT_EQ(store->getFloat("i", -1), -1);
    EXPECT_EQ(store->getString("i", "d"), "d");
    EXPECT_EQ(store->getInt("f", -1), -1);
    EXPECT_EQ(store->getString("f", "d"), "d");
    EXPECT_EQ(store->getInt("s", -1), -1);
    EXPECT_EQ(store->getFloat("s", -1), -1);
}

TEST_P(PreferenceStoreContract, WritingReplacesValueAndKind) {
    store->setInt("k", 1);
    store->setInt("k", 2);
    EXPECT_EQ(store->getInt("k"), 2);
    store->setString("k", "two");
    EXPECT_EQ(store->getString("k"), "two");
    EXPECT_EQ(store->getInt("k", -1), -1);
    store->setFloat("k", 2.f);
    EXPECT_EQ(store->getFloat("k"), 2.f);
    EXPECT_EQ(store->getString("k", "d"), "d");
}

TEST_P(PreferenceStoreContract, DeleteRemovesOneKeyOrAll) {
    store->setInt("a", 1);
    store->setString("b", "x");
    store->deleteKey("a");
    store->deleteKey("never_written");
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->getInt("a", 9), 9);
    EXPECT_TRUE(store->hasKey("b"));
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("b"));
    store->setInt("a", 4);
    EXPECT_EQ(store->getInt("a"), 4);
}

// One commit of many writes lands whole, in order (the last write of a key
// wins), 64-bit numbers included; a store on a file gives it all back when
// opened again.
TEST_P(PreferenceStoreContract, ACommitOfManyWritesLandsWhole) {
    store->setInt("gone", 1);
    const std::int64_t big = (std::int64_t{1} << 40) + 7;
    ASSERT_TRUE(store->commit({{"coins", std::int64_t{375}},
                               {"lives", std::int64_t{0}},
                               {"lives", std::int64_t{5}},
                               {"big", big},
                               {"speed", 0.25f},
                               {"stamp", std::string("2026-06-01 12:00:00")},
                               {"gone", std::monostate{}}}));
    auto check = [&](const PreferenceStore& s) {
        EXPECT_EQ(s.getInt("coins"), 375);
        EXPECT_EQ(s.getInt("lives"), 5);
        EXPECT_EQ(s.getInt("big"), big);
        EXPECT_EQ(s.getFloat("speed"), 0.25f);
        EXPECT_EQ(s.getString("stamp"), "2026-06-01 12:00:00");
        EXPECT_FALSE(s.hasKey("gone"));
    };
    check(*store);
    if (std::string(GetParam().name) == "Memory") return;
    store.reset();
    check(*GetParam().make(folder));
}

INSTANTIATE_TEST_SUITE_P(BothStores, PreferenceStoreContract, testing::ValuesIn(Kinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
