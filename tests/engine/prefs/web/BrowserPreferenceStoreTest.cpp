#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/prefs/web/BrowserPreferenceStore.h"

using engine::BrowserPreferenceStore;

namespace {

// A store reads local storage once, when it opens: what a reload sees is what
// a second store on the same prefix reads.
TEST(BrowserPreferenceStore, EveryValueComesBackInTheNextPage) {
    const std::string prefix = "tricube.test/reopen/";
    const std::string withZero("a\0b", 3);
    {
        BrowserPreferenceStore first(prefix);
        first.deleteAll();
        first.setInt("int_min", INT_MIN);
        first.setFloat("tenth", 0.1f);
        first.setFloat("tiny", -1e-30f);
        first.setString("empty", "");
        first.setString("text", "50% off \xC3\xA9 \"quoted\"");
        first.setString("zero_byte", withZero);
        first.setInt(std::string("key\0with zero", 13), 3);
        first.setString("kind", "text");
        first.setInt("kind", 9);
        first.setInt("gone", 1);
        first.deleteKey("gone");
    }
    BrowserPreferenceStore second(prefix);
    EXPECT_EQ(second.getInt("int_min"), INT_MIN);
    EXPECT_EQ(second.getFloat("tenth"), 0.1f);
    EXPECT_EQ(second.getFloat("tiny"), -1e-30f);
    EXPECT_TRUE(second.hasKey("empty"));
    EXPECT_EQ(second.getString("empty", "default"), "");
    EXPECT_EQ(second.getString("text"), "50% off \xC3\xA9 \"quoted\"");
    EXPECT_EQ(second.getString("zero_byte"), withZero);
    EXPECT_EQ(second.getInt(std::string("key\0with zero", 13)), 3);
    EXPECT_FALSE(second.hasKey("key"));
    EXPECT_EQ(second.getInt("kind"), 9);
    EXPECT_EQ(second.getString("kind", "d"), "d");
    EXPECT_FALSE(second.hasKey("gone"));
}

// Stores under different prefixes (the player's values, the store's record)
// never see each other's keys, and clearing one leaves the other.
TEST(BrowserPreferenceStore, PrefixesKeepStoresApart) {
    BrowserPreferenceStore prefs("tricube.test/a/"), record("tricube.test/ab/");
    prefs.setInt("coins", 5);
    record.setInt("coins", 7);
    record.deleteAll();
    EXPECT_EQ(BrowserPreferenceStore("tricube.test/a/").getInt("coins"), 5);
    EXPECT_FALSE(BrowserPreferenceStore("tricube.test/ab/").hasKey("coins"));
}

// A page closed in the middle of a commit of several keys leaves its journal
// entry: the next page applies it whole before it reads anything, so the keys
// come back all or none (the journal is written first, in one setItem).
TEST(BrowserPreferenceStore, ACommitCutShortIsFinishedWholeByTheNextPage) {
    const std::string prefix = "tricube.test/journal/";
    {
        BrowserPreferenceStore first(prefix);
        first.deleteAll();
        ASSERT_TRUE(first.commit({{"coins", std::int64_t{500}}, {"lives", std::int64_t{0}}}));
    }
    // The refill's journal is there, and only the first of its two keys made.
    EM_ASM(
        {
            var prefix = UTF8ToString($0);
            localStorage.setItem(prefix + "%journal",
                                 JSON.stringify({"coins" : "i:375", "lives" : "i:5"}));
            localStorage.setItem(prefix + "coins", "i:375");
        },
        prefix.c_str());
    BrowserPreferenceStore next(prefix);
    EXPECT_EQ(next.getInt("coins"), 375);
    EXPECT_EQ(next.getInt("lives"), 5);
    EXPECT_FALSE(next.hasKey("%journal"));
    BrowserPreferenceStore again(prefix);
    EXPECT_EQ(again.getInt("lives"), 5);
}

}  // namespace
