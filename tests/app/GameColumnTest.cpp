#include "app/GameColumn.h"

#include <gtest/gtest.h>

using game::GameColumn;

// Portrait windows are played whole; a wider one keeps the 1080 x 1920 shape,
// full height, in its middle.
TEST(GameColumn, KeepsThePortraitShapeInTheMiddleOfWideWindows) {
    struct Case {
        glm::ivec2 window;
        GameColumn column;
    };
    for (const Case& c : std::vector<Case>{
             {{540, 960}, {{0, 0}, {540, 960}}},
             {{1080, 1920}, {{0, 0}, {1080, 1920}}},
             {{540, 1200}, {{0, 0}, {540, 1200}}},
             {{1280, 720}, {{437, 0}, {405, 720}}},
             {{1920, 600}, {{791, 0}, {338, 600}}},
             {{768, 1024}, {{96, 0}, {576, 1024}}},
         }) {
        GameColumn column = GameColumn::of(c.window);
        EXPECT_EQ(column.origin, c.column.origin) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(column.size, c.column.size) << c.window.x << "x" << c.window.y;
    }
    GameColumn wide = GameColumn::of({1280, 720});
    EXPECT_EQ(wide.fromWindow({437, 10}), glm::vec2(0, 10));
    EXPECT_EQ(wide.toWindow({0, 10}), glm::vec2(437, 10));
}
