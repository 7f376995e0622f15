#include "app/WindowIcon.h"

#include <gtest/gtest.h>

using game::WindowIcon;

// The icon is the game's own cube: the tile's cream face with the red apple
// of the first picture sheet in its middle.
TEST(WindowIcon, IsACubeTileWithTheFirstPicture) {
    engine::Bitmap icon = WindowIcon::make();
    ASSERT_FALSE(icon.empty()) << "the art for the icon is missing";
    EXPECT_EQ(icon.width(), WindowIcon::Size);
    EXPECT_EQ(icon.height(), WindowIcon::Size);

    glm::u8vec4 middle = icon.at(WindowIcon::Size / 2, WindowIcon::Size / 2 + 8);
    EXPECT_GT(middle.r, 150);
    EXPECT_LT(middle.g, 120) << "the apple is red";
    glm::u8vec4 face = icon.at(14, WindowIcon::Size / 2);
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 190) << "the tile is cream";
    EXPECT_EQ(icon.at(WindowIcon::Size / 2, WindowIcon::Size / 2).a, 255);
}
