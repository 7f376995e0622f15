#include <gtest/gtest.h>

#include "engine/render/Window.h"

TEST(WindowSize, ParsesCaptureSizes) {
    EXPECT_EQ(engine::parseWindowSize("540x960"), glm::ivec2(540, 960));
    EXPECT_EQ(engine::parseWindowSize("1080X1920"), glm::ivec2(1080, 1920));
    for (const char* bad : {"", "540", "x960", "540x", "-5x10", "0x10", "54 0x960", "540x960px"})
        EXPECT_FALSE(engine::parseWindowSize(bad)) << bad;
}
