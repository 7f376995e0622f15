#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"

using engine::TextRenderer;
using engine::TextStyle;

namespace {

// Measuring needs a font but no window.
class TextMeasure : public ::testing::Test {
protected:
    void SetUp() override {
        auto path = TextRenderer::findDefaultFont();
        ASSERT_FALSE(path.empty()) << "no bold TTF font installed";
        ASSERT_TRUE(text.open(path));
    }
    TextRenderer text;
    TextStyle style;
};

}  // namespace

TEST_F(TextMeasure, SizeFollowsTextTagsAndLines) {
    glm::vec2 one = text.measure("Coins", style);
    EXPECT_GT(one.x, 60.0f);
    EXPECT_GT(one.y, style.size * 0.9f);
    EXPECT_LT(one.y, style.size * 1.6f);
    EXPECT_GT(text.measure("Coins and more", style).x, one.x * 2.0f);

    // Tags take no room; a bigger size makes the line taller and wider.
    EXPECT_FLOAT_EQ(text.measure("<color=red>Coins</color>", style).x, one.x);
    glm::vec2 big = text.measure("<size=80>Coins</size>", style);
    EXPECT_GT(big.y, one.y * 1.7f);
    EXPECT_GT(big.x, one.x * 1.7f);
    TextStyle plain = style;
    plain.richText = false;
    EXPECT_GT(text.measure("<size=80>Coins</size>", plain).x, big.x);

    // Lines stack; the widest sets the width.
    glm::vec2 two = text.measure("Coins\nand more", style);
    EXPECT_NEAR(two.y, one.y * 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(two.x, text.measure("and more", style).x);
}

TEST_F(TextMeasure, CanvasSizeHoldsAtAnyRasterScale) {
    glm::vec2 atOne = text.measure("Level 12", style);
    text.setRasterScale(0.25f);
    glm::vec2 atQuarter = text.measure("Level 12", style);
    EXPECT_NEAR(atQuarter.x, atOne.x, atOne.x * 0.08f);
    EXPECT_NEAR(atQuarter.y, atOne.y, atOne.y * 0.08f);
}

TEST(TextRendererFont, MissingFontIsAnError) {
    engine::LogCapture log;
    TextRenderer text;
    EXPECT_FALSE(text.open("/no/such/font.ttf"));
    ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(text.measure("x", {}), glm::vec2(0.0f));
}
