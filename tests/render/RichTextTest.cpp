#include <gtest/gtest.h>

#include "engine/render/RichText.h"

using engine::RichText;
using engine::TextRun;

namespace {

const glm::vec4 White{1, 1, 1, 1};
const glm::vec4 Red{1, 0, 0, 1};

}  // namespace

TEST(RichText, ColourAndSizeTagsSplitRunsAndNest) {
    auto runs =
        RichText::parse("Get <color=#FF0000>50 <size=60>coins</size></color> now!", White, 40);
    std::vector<TextRun> expected{
        {"Get ", White, 40}, {"50 ", Red, 40}, {"coins", Red, 60}, {" now!", White, 40}};
    EXPECT_EQ(runs, expected);
}

TEST(RichText, ColourForms) {
    struct Case {
        const char* text;
        glm::vec4 colour;
    };
    for (const Case& c : {Case{"#00FF00", {0, 1, 0, 1}}, Case{"#0000ff80", {0, 0, 1, 128 / 255.0f}},
                          Case{"red", Red}, Case{"Yellow", {1, 1, 0, 1}}}) {
        auto parsed = RichText::parseColour(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.colour) << c.text;
    }
    for (const char* bad : {"", "#12345", "#GG0000", "#1234567", "reddish"})
        EXPECT_FALSE(RichText::parseColour(bad)) << bad;
}

TEST(RichText, UnknownOrBrokenTagsStayAsText) {
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c :
         {Case{"a <b>bold</b>", "a <b>bold</b>"}, Case{"<color=nope>x", "<color=nope>x"},
          Case{"x</color>y", "x</color>y"}, Case{"1 < 2 and <size=0>z", "1 < 2 and <size=0>z"},
          Case{"open <color=red", "open <color=red"}}) {
        auto runs = RichText::parse(c.text, White, 40);
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(runs[0].text, c.shown);
        EXPECT_EQ(runs[0].colour, White);
    }
}

TEST(RichText, UnclosedTagLastsToTheEndAndEmptyRunsVanish) {
    auto runs = RichText::parse("<color=red></color><size=20>small <color=red>red", White, 40);
    std::vector<TextRun> expected{{"small ", White, 20}, {"red", Red, 20}};
    EXPECT_EQ(runs, expected);
    EXPECT_TRUE(RichText::parse("", White, 40).empty());
}
