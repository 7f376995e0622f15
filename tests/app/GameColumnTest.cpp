#include "app/GameColumn.h"

#include <gtest/gtest.h>

using game::GameColumn;

// Portrait windows are played whole; a window wider than 3 x 4 plays in a
// 3 x 4 column, full height, in its middle.
TEST(GameColumn, KeepsThePortraitShapeInTheMiddleOfWideWindows) {
    struct Case {
        glm::ivec2 window;
        GameColumn column;
    };
    for (const Case& c : std::vector<Case>{
             {{540, 960}, {{0, 0}, {540, 960}}},
             {{1080, 1920}, {{0, 0}, {1080, 1920}}},
             {{540, 1200}, {{0, 0}, {540, 1200}}},
             {{1280, 720}, {{370, 0}, {540, 720}}},
             {{1920, 600}, {{735, 0}, {450, 600}}},
             {{768, 1024}, {{0, 0}, {768, 1024}}},
             {{1024, 768}, {{224, 0}, {576, 768}}},
         }) {
        GameColumn column = GameColumn::of(c.window);
        EXPECT_EQ(column.origin, c.column.origin) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(column.size, c.column.size) << c.window.x << "x" << c.window.y;
    }
    GameColumn wide = GameColumn::of({1280, 720});
    EXPECT_EQ(wide.fromWindow({370, 10}), glm::vec2(0, 10));
    EXPECT_EQ(wide.toWindow({0, 10}), glm::vec2(370, 10));
    // A column wider than the reference is scaled by its width: at 720 high
    // the interface is as large as on a 540 x 960 phone.
    ASSERT_TRUE(wide.canvasScale().has_value());
    EXPECT_FLOAT_EQ(*wide.canvasScale(), 0.5f);
    EXPECT_FALSE(GameColumn::of({540, 960}).canvasScale().has_value());
    EXPECT_FALSE(GameColumn::of({540, 1200}).canvasScale().has_value());
}
