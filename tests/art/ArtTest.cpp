/*
 * Checks the game's art as files on disk, with no window or renderer: the five picture sheets, the
 * icon atlas, the single textures and the interface font. PNGs are decoded to plain RGBA bytes,
 * and the sheet and atlas tests then measure them cell by cell on an 8 by 8 grid. A PNG that
 * cannot be loaded records a failure and comes back with size 0 x 0, so each test asserts the size
 * before it reads a pixel.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/Resources.h"

namespace {

// Eight cells of 128 make the 1024 pixels asserted for a sheet; the 8 is written out in the cell
// arithmetic below, so the two must change together.
constexpr int Cell = 128;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Rows are stored one after another, four bytes a pixel with alpha last: in a 1024-wide
    // picture, pixel (2, 1) has its alpha at (1024 + 2) * 4 + 3 = 4107. There is no bounds check.
    std::uint8_t alpha(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
};

Picture loadPng(std::string_view path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::string file = engine::Resources::pathOf(path).string();
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        ADD_FAILURE() << "cannot read " << file;
        return picture;
    }
    // Set before the resize because PNG_IMAGE_SIZE depends on the format; libpng converts other
    // layouts to it, giving alpha 255 where the file has none.
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        ADD_FAILURE() << "cannot decode " << file;
        return picture;
    }
    // The size is filled in last, so a failed decode still reports 0 x 0 although the buffer has
    // already grown.
    picture.width = int(image.width);
    picture.height = int(image.height);
    return picture;
}

nlohmann::json loadJson(std::string_view path) {
    auto text = engine::Resources::readText(path);
    if (!text) {
        ADD_FAILURE() << "missing " << path;
        return {};
    }
    // Malformed text throws here, which fails the running test; a missing file gives a null value
    // instead.
    return nlohmann::json::parse(*text);
}

// Inked pixels of a cell (cells count from 1, row by row from the top-left).
int inkIn(const Picture& sheet, int cell, int margin) {
    // Cell 45 gives 44 % 8 = 4 and 44 / 8 = 5, so its top-left pixel is (512, 640).
    int left = (cell - 1) % 8 * Cell, top = (cell - 1) / 8 * Cell;
    int count = 0;
    for (int y = top; y < top + Cell; ++y)
        for (int x = left; x < left + Cell; ++x) {
            bool inBorder = x < left + margin || x >= left + Cell - margin || y < top + margin ||
                            y >= top + Cell - margin;
            // Margin 0 counts the whole cell, while 8 counts only the outer frame, columns and
            // rows 0 to 7 and 120 to 127. Even the faintest alpha is ink.
            if (margin == 0 || inBorder) count += sheet.alpha(x, y) > 0;
        }
    return count;
}

// The key for spotting duplicates: 65536 raw bytes, so one differing pixel makes two cells
// distinct.
std::string cellBytes(const Picture& sheet, int cell) {
    int left = (cell - 1) % 8 * Cell, top = (cell - 1) / 8 * Cell;
    std::string bytes;
    for (int y = top; y < top + Cell; ++y) {
        auto row = sheet.rgba.begin() + (std::size_t(y) * sheet.width + left) * 4;
        bytes.append(row, row + Cell * 4);
    }
    return bytes;
}

}  // namespace

// Every cell of every sheet shows its own picture, kept clear of the cell's
// border so that neighbours do not bleed into each other when mipmapped.
TEST(PictureSheets, EveryCellHoldsItsOwnInsetPicture) {
    // Shared by all five sheets, so a picture repeated on a later sheet fails too.
    std::set<std::string> seen;
    for (int sheet = 1; sheet <= 5; ++sheet) {
        std::string name = "textures/sheet" + std::to_string(sheet) + ".png";
        Picture picture = loadPng(name);
        ASSERT_EQ(picture.width, 1024) << name;
        ASSERT_EQ(picture.height, 1024) << name;
        for (int cell = 1; cell <= 64; ++cell) {
            // 2000 of a cell's 16384 pixels is about an eighth, enough to rule out stray specks.
            EXPECT_GT(inkIn(picture, cell, 0), 2000) << name << " cell " << cell << " is empty";
            EXPECT_EQ(inkIn(picture, cell, 8), 0)
                << name << " cell " << cell << " touches its border";
            EXPECT_TRUE(seen.insert(cellBytes(picture, cell)).second)
                << name << " cell " << cell << " repeats an earlier cell";
        }
    }
}

TEST(PictureSheets, IndexNamesEveryCellOnce) {
    auto index = loadJson("textures/pictures.json");
    std::set<std::string> codepoints;
    for (int sheet = 1; sheet <= 5; ++sheet) {
        const auto& cells = index.at(std::to_string(sheet));
        ASSERT_EQ(cells.size(), 64u) << "sheet " << sheet;
        for (int i = 0; i < 64; ++i) {
            // Entries stand in cell order, which lets cell 45 be read as element 44 below.
            EXPECT_EQ(cells[i].at("cell").get<int>(), i + 1);
            EXPECT_FALSE(cells[i].at("name").get<std::string>().empty());
            EXPECT_TRUE(codepoints.insert(cells[i].at("codepoint").get<std::string>()).second)
                << cells[i].at("name");
        }
    }
    // Cell 45 of sheet 5 opens the insects whose triples set a butterfly flying.
    EXPECT_EQ(index.at("5")[44].at("name"), "butterfly");
}

TEST(IconAtlas, NamesEveryInterfaceIconInAFilledCell) {
    auto icons = loadJson("textures/icons.json");
    Picture atlas = loadPng("textures/icons.png");
    ASSERT_EQ(atlas.width, 1024);
    ASSERT_EQ(atlas.height, 1024);
    std::set<int> cells;
    for (const char* name :
         {"coin",         "star",      "heart",  "broken_heart", "lock",      "hint",
          "undo",         "pause",     "gear",   "cart",         "chest",     "piggy",
          "clock",        "stopwatch", "play",   "home",         "sound_on",  "sound_off",
          "vibration",    "video",     "plus",   "check",        "cross",     "trophy",
          "fire",         "sparkles",  "crown",  "gem",          "hourglass", "finger_up",
          "finger_right", "refresh",   "replay", "swipe_arrow"}) {
        // Checked first because indexing a missing name would insert a null, and reading that as
        // an int throws.
        ASSERT_TRUE(icons.contains(name)) << name;
        int cell = icons[name].get<int>();
        ASSERT_GE(cell, 1) << name;
        ASSERT_LE(cell, 64) << name;
        EXPECT_TRUE(cells.insert(cell).second) << name << " shares a cell";
        EXPECT_GT(inkIn(atlas, cell, 0), 2000) << name;
        EXPECT_EQ(inkIn(atlas, cell, 8), 0) << name;
    }
}

// Drawn artwork: size, and whether it is opaque or fades out at its corner.
TEST(DrawnArt, HasItsSizeAndTransparency) {
    struct Case {
        const char* path;
        int width, height;
        bool opaqueCorner;
    };
    for (const Case& c : {Case{"textures/background.png", 1080, 1920, true},
                          Case{"textures/platform.png", 1024, 320, false},
                          Case{"textures/cube_tile.png", 256, 256, true},
                          Case{"textures/particle.png", 128, 128, false},
                          Case{"textures/star_particle.png", 128, 128, false},
                          Case{"textures/panel.png", 128, 128, false}}) {
        Picture picture = loadPng(c.path);
        ASSERT_EQ(picture.width, c.width) << c.path;
        ASSERT_EQ(picture.height, c.height) << c.path;
        // The corner must be exactly opaque or exactly clear; the centre only has to be nearly
        // solid.
        EXPECT_EQ(picture.alpha(0, 0), c.opaqueCorner ? 255 : 0) << c.path;
        EXPECT_GT(picture.alpha(c.width / 2, c.height / 2), 200) << c.path;
    }
}

TEST(DrawnArt, InterfaceFontIsATrueTypeFile) {
    std::ifstream font(engine::Resources::pathOf("fonts/ui.ttf"), std::ios::binary);
    ASSERT_TRUE(font) << "fonts/ui.ttf missing";
    char head[4] = {};
    font.read(head, 4);
    // The explicit length matters: the tag starts with a zero byte, so a plain C string would end
    // up empty.
    EXPECT_EQ(std::string(head, 4), std::string("\0\1\0\0", 4));
}
