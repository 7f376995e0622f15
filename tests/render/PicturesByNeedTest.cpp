#include <gtest/gtest.h>

#include <glad/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <glm/common.hpp>
#include <map>
#include <vector>

#include "app/render/PictureSheets.h"
#include "engine/render/Bitmap.h"
#include "engine/render/MipChain.h"
#include "engine/render/Png.h"
#include "engine/render/SheetCell.h"
#include "engine/render/Window.h"
#include "engine/res/Resources.h"

using game::PictureSheets;

namespace {

// A square of a bottom-up picture.
engine::Bitmap square(const engine::Bitmap& from, int x, int y, int side) {
    engine::Bitmap out(side, side);
    for (int row = 0; row < side; ++row)
        std::memcpy(out.data() + static_cast<size_t>(row) * side * 4,
                    from.data() + (static_cast<size_t>(y + row) * from.width() + x) * 4,
                    static_cast<size_t>(side) * 4);
    return out;
}

bool samePixels(const engine::Bitmap& a, const engine::Bitmap& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<size_t>(a.width()) * a.height() * 4) == 0;
}

// One level of one layer of the bound texture (array or not), read back.
engine::Bitmap readLevel(GLenum target, int level, int layer) {
    GLint w = 0, h = 0, d = 1;
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &h);
    if (target == GL_TEXTURE_2D_ARRAY)
        glGetTexLevelParameteriv(target, level, GL_TEXTURE_DEPTH, &d);
    std::vector<uint8_t> all(static_cast<size_t>(w) * h * 4 * d);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    engine::Bitmap out(w, h);
    std::memcpy(out.data(), all.data() + static_cast<size_t>(w) * h * 4 * layer,
                static_cast<size_t>(w) * h * 4);
    return out;
}

// A cell's texels on its sheet (bottom row first), at mip level 0.
engine::Bitmap cellOnSheet(PictureSheets::Cell cell) {
    auto sheet = engine::loadPngBottomUp(
        engine::Resources::pathOf("textures/sheet" + std::to_string(cell.first) + ".png"));
    if (!sheet) return {};
    const int side = sheet->width() / engine::SheetCell::Columns;
    glm::vec4 rect = engine::SheetCell::rect(cell.second);
    return square(*sheet, static_cast<int>(std::lround(rect.x * sheet->width())),
                  static_cast<int>(std::lround(rect.y * sheet->height())), side);
}

class PicturesByNeed : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "2", 0);
        window = engine::Window::open({.width = 64, .height = 64, .vsync = false});
        ASSERT_TRUE(window) << "no GL context on the offscreen driver";
        pictures.discover();
    }
    std::unique_ptr<engine::Window> window;
    PictureSheets pictures;
};

}  // namespace

// The cubes' pictures sit in rows of eight, no more rows than they fill, each
// with its sheet's texels at every mip level; the array stays while it holds
// what is asked, is remade for a picture it lacks and let go for none.
TEST_F(PicturesByNeed, CubePicturesTakeOnlyTheRowsTheyFillWithTheirSheetsTexels) {
    const std::vector<PictureSheets::Cell> asked{{2, 5},  {1, 64}, {1, 3}, {2, 5}, {3, 1},
                                                 {1, 1},  {5, 40}, {4, 8}, {2, 6}, {2, 7},
                                                 {1, 10}, {0, 3},  {9, 1}};
    pictures.holdCubePictures(asked);
    const engine::TextureArray* array = pictures.array();
    ASSERT_TRUE(array);
    // Ten pictures (a repeat and two of no sheet left out): two rows of eight.
    EXPECT_EQ(array->layers(), 1);
    EXPECT_EQ(array->size(), glm::ivec2(1024, 256));
    EXPECT_EQ(pictures.placeOf({0, 3}).first, -1);
    EXPECT_EQ(pictures.placeOf({4, 9}).first, -1);

    array->bind(0);
    std::map<int, PictureSheets::Cell> placed;
    for (PictureSheets::Cell picture : asked) {
        if (picture.first < 1 || picture.first > 5) continue;
        auto [layer, cell] = pictures.placeOf(picture);
        ASSERT_EQ(layer, 0);
        placed[cell] = picture;
        engine::Bitmap expected = cellOnSheet(picture);
        ASSERT_FALSE(expected.empty());
        const int side = expected.width();
        // Cell k of the layer: column (k - 1) % 8, row (k - 1) / 8 from the top.
        const int x = (cell - 1) % 8 * side, y = (1 - (cell - 1) / 8) * side;
        // The rectangle a sprite of that picture is drawn with is that square.
        const glm::vec4 rect = pictures.rectInArray(cell);
        EXPECT_EQ(glm::ivec4(glm::round(rect * glm::vec4(1024, 256, 1024, 256))),
                  glm::ivec4(x, y, x + side, y + side))
            << cell;
        for (int level = 0; level <= array->maxLevel(); ++level) {
            EXPECT_TRUE(samePixels(expected, square(readLevel(GL_TEXTURE_2D_ARRAY, level, 0),
                                                    x >> level, y >> level, side >> level)))
                << picture.first << "_" << picture.second << " level " << level;
            expected = engine::MipChain::halve(expected);
        }
    }
    EXPECT_EQ(placed.size(), 10u);

    const unsigned made = array->id();
    pictures.holdCubePictures({{1, 3}, {2, 5}});
    EXPECT_EQ(pictures.array()->id(), made);
    pictures.holdCubePictures({{1, 3}, {1, 4}});
    ASSERT_TRUE(pictures.array());
    EXPECT_EQ(pictures.array()->size(), glm::ivec2(1024, 128));
    EXPECT_EQ(pictures.placeOf({2, 5}).first, -1);
    pictures.holdCubePictures({});
    EXPECT_FALSE(pictures.array());
}

// More than sixteen rows of pictures take more layers of sixteen rows.
TEST_F(PicturesByNeed, ManyPicturesTakeLayersOfSixteenRows) {
    std::vector<PictureSheets::Cell> all;
    for (int sheet = 1; sheet <= 3; ++sheet)
        for (int cell = 1; cell <= 64; ++cell)
            all.push_back({sheet, cell});
    pictures.holdCubePictures(all);
    ASSERT_TRUE(pictures.array());
    EXPECT_EQ(pictures.array()->layers(), 2);
    EXPECT_EQ(pictures.array()->size(), glm::ivec2(1024, 2048));
    EXPECT_EQ(pictures.placeOf({3, 64}), PictureSheets::Cell(1, 64));
}

// The interface's pictures come from an atlas of just their cells, each
// rectangle showing its cell's texels; the atlas grows when a cell is new.
TEST_F(PicturesByNeed, InterfacePicturesComeFromAnAtlasOfTheirCells) {
    pictures.holdCells({{1, 3}, {2, 11}, {3, 20}});
    pictures.holdCells({{1, 3}, {3, 64}});
    glm::vec4 uv;
    EXPECT_FALSE(pictures.cellTexture(4, 1, uv));
    for (PictureSheets::Cell cell :
         std::vector<PictureSheets::Cell>{{1, 3}, {2, 11}, {3, 20}, {3, 64}}) {
        const engine::Texture* atlas = pictures.cellTexture(cell.first, cell.second, uv);
        ASSERT_TRUE(atlas);
        EXPECT_EQ(atlas->size(), glm::ivec2(256, 256));
        glBindTexture(GL_TEXTURE_2D, atlas->id());
        engine::Bitmap expected = cellOnSheet(cell);
        const int x = static_cast<int>(std::lround(uv.x * atlas->size().x));
        const int y = static_cast<int>(std::lround(uv.y * atlas->size().y));
        EXPECT_EQ(std::lround((uv.z - uv.x) * atlas->size().x), expected.width());
        EXPECT_TRUE(
            samePixels(expected, square(readLevel(GL_TEXTURE_2D, 0, 0), x, y, expected.width())))
            << cell.first << "_" << cell.second;
    }
}
