/*
 * Composes a square icon by shrinking a tile image and blending one cell of a picture sheet over
 * its middle, then passes the pixels to SDL. make averages source pixels for each icon pixel and
 * returns an empty bitmap when either image fails to load, which apply takes as the sign to leave
 * the window alone.
 */
#include "app/WindowIcon.h"

#include <SDL.h>

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/SheetCell.h"
#include "engine/res/Resources.h"

namespace game {

namespace {

// The picture covers this share of the tile, as on a cube.
constexpr float PictureShare = 0.78f;

glm::vec4 colourAt(const engine::Bitmap& image, int x, int y) {
    x = std::clamp(x, 0, image.width() - 1);
    y = std::clamp(y, 0, image.height() - 1);
    return glm::vec4(image.at(x, y)) / 255.0f;
}

// The average of a source square under one target pixel: a clean shrink.
glm::vec4 boxSample(const engine::Bitmap& image, glm::vec2 cell, glm::vec2 at) {
    // With a 256 pixel wide tile and a 128 pixel icon the cell is 2 wide, so icon column 5
    // averages source columns 10 and 11.
    glm::vec2 low = at * cell;
    glm::vec4 sum(0.0f);
    int count = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(low.y + cell.y); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(low.x + cell.x); ++x, ++count) {
            glm::vec4 c = colourAt(image, x, y);
            // Weighted by alpha, so transparent edges do not darken the picture.
            sum += glm::vec4(glm::vec3(c) * c.a, c.a);
        }
    // A cell under one pixel may cover no source pixel, and a clear square has no alpha; both
    // would divide by zero below.
    if (count == 0 || sum.a <= 0.0f) return glm::vec4(0.0f);
    // Dividing by the summed alpha undoes the weighting: one opaque red and one clear pixel give
    // full red at alpha 0.5.
    return glm::vec4(glm::vec3(sum) / sum.a, sum.a / count);
}

}  // namespace

engine::Bitmap WindowIcon::make() {
    auto tile = engine::loadPng(engine::Resources::pathOf("textures/cube_tile.png"));
    auto sheet = engine::loadPng(engine::Resources::pathOf("textures/sheet1.png"));
    if (!tile || !sheet) return {};

    engine::Bitmap icon(Size, Size);
    const glm::vec2 tileCell = glm::vec2(tile->width(), tile->height()) / float(Size);
    // Cell 1 is the sheet's top-left corner.
    const int cellSide = sheet->width() / engine::SheetCell::Columns;
    // 128 * 0.78 is 99.84, cut to 99, and the inset is 14, leaving 14 pixels on the left and 15 on
    // the right.
    const int pictureSide = static_cast<int>(Size * PictureShare);
    const int inset = (Size - pictureSide) / 2;
    const glm::vec2 pictureCell = glm::vec2(float(cellSide) / pictureSide);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            glm::vec4 colour = boxSample(*tile, tileCell, glm::vec2(x, y));
            glm::ivec2 p(x - inset, y - inset);
            if (p.x >= 0 && p.y >= 0 && p.x < pictureSide && p.y < pictureSide) {
                glm::vec4 picture = boxSample(*sheet, pictureCell, glm::vec2(p));
                colour = glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(picture), picture.a),
                                   std::max(colour.a, picture.a));
            }
            // The added half rounds to the nearest byte instead of cutting down; 1.0 becomes 255.5
            // and still ends as 255.
            icon.set(x, y, glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f));
        }
    }
    return icon;
}

void WindowIcon::apply(SDL_Window* window) {
    engine::Bitmap icon = make();
    if (icon.empty()) {
        engine::Log::warning("no art for the window icon");
        return;
    }
    // The surface borrows the bitmap's pixels, so icon must outlive it. SDL keeps its own copy for
    // the window, which lets both go when this method ends.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.data(), icon.width(), icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace game
