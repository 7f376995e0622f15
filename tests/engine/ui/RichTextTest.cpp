/*
 * Checks parseRichText, which cuts tagged text into runs that each carry their full style,
 * plainText, which joins the runs' words again, and parseUiColor, which gives a colour or nothing.
 * White and size 40 are the base style for text outside any tag.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/UiColor.h"

using namespace engine;

namespace {
const glm::vec4 White{1, 1, 1, 1};
const glm::vec4 Red{1, 0, 0, 1};
}  // namespace

TEST(RichText, SplitsColourAndSizeTagsIntoRuns) {
    auto runs = parseRichText("Level <color=#FF0000>12</color> done", White, 40);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (TextRun{"Level ", White, 40}));
    EXPECT_EQ(runs[1], (TextRun{"12", Red, 40}));
    EXPECT_EQ(runs[2], (TextRun{" done", White, 40}));

    // Tags nest; closing the inner one returns to the outer style.
    runs = parseRichText("<color=red>a<size=60>b</size>c</color>", White, 40);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (TextRun{"a", Red, 40}));
    EXPECT_EQ(runs[1], (TextRun{"b", Red, 60}));
    EXPECT_EQ(runs[2], (TextRun{"c", Red, 40}));

    runs = parseRichText("<b>X</b> <i>2</i>", White, 40);
    // The space between the two tags is a plain run of its own, hence three.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FALSE(runs[1].bold);
    EXPECT_TRUE(runs[2].italic);
}

TEST(RichText, ReadsColourFormsAndKeepsWhatIsNotATagAsText) {
    auto one = [](std::string_view text) { return parseRichText(text, White, 40); };
    // The value may be quoted, and the last two digits are the alpha: 80 hex is 128.
    EXPECT_EQ(one("<color=\"#00FF0080\">g</color>")[0].color, glm::vec4(0, 1, 0, 128 / 255.0f));
    EXPECT_EQ(one("<color=orange>o")[0].color,
              glm::vec4(1, 165 / 255.0f, 0, 1));  // unclosed: to the end
    EXPECT_EQ(one("<size='72.5'>s")[0].size, 72.5f);

    // Broken or unknown tags stay as written, in the current style.
    const char* literal[] = {"a < b",    "<color=nope>x", "x</size>",  "<size=abc>x",
                             "<u>x</u>", "<color=#12>x",  "trailing <"};
    for (const char* text : literal) {
        auto runs = one(text);
        // A tag that fails must not split the text either, so the whole input comes back as one
        // run.
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0].text, text);
        EXPECT_EQ(runs[0].color, White);
    }
    EXPECT_EQ(plainText(one("<color=red>5</color>/<size=20>9</size>")), "5/9");
    EXPECT_TRUE(one("").empty());
}

TEST(UiColor, ReadsHexAndNames) {
    // Each digit of the short form is doubled: f80 means ff8800, and 88 hex is 136.
    EXPECT_EQ(parseUiColor("#f80"), glm::vec4(1, 136 / 255.0f, 0, 1));
    EXPECT_EQ(parseUiColor("#FFFFFF00"), glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(parseUiColor("White"), glm::vec4(1));
    EXPECT_FALSE(parseUiColor("#GG0000"));
    // Five digits fit none of the hex forms, so there is no colour.
    EXPECT_FALSE(parseUiColor("#12345"));
    EXPECT_FALSE(parseUiColor(""));
}
