#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

// A 2D texture array with one layer per picture sheet, so the cubes of every
// sheet draw in one call. Mip levels stop at a cell of 8 texels: below that a
// cell's picture is mush anyway, and the sampler keeps to its own cell.
class TextureArray {
public:
    static constexpr int SmallestCellTexels = 8;

    TextureArray() = default;
    ~TextureArray();
    TextureArray(TextureArray&& other) noexcept;
    TextureArray& operator=(TextureArray&& other) noexcept;
    TextureArray(const TextureArray&) = delete;
    TextureArray& operator=(const TextureArray&) = delete;

    // All layers must share one size; an empty array and an error otherwise.
    // cellsPerSide, the cells across a layer, sets how far the mip chain goes
    // (8 for picture sheets).
    static TextureArray fromImages(const std::vector<Bitmap>& layers, int cellsPerSide = 8);
    // The same a layer at a time, so that only one decoded sheet need be held:
    // storage for every layer and level, then each layer's picture (bottom row
    // first, of the array's size) with its mip levels made on the CPU, then
    // finish sets the sampling.
    static TextureArray allocate(glm::ivec2 size, int layers, int cellsPerSide = 8);
    bool setLayer(int layer, const Bitmap& bottomUp);
    // A square of a layer, at texel (x, y) from the bottom-left, with its
    // smaller levels made from it alone: the same texels as a whole layer's
    // when the square's side and place are multiples of 2^maxLevel.
    bool setSquare(int layer, glm::ivec2 at, const Bitmap& bottomUp);
    void finish();

    unsigned id() const { return texture; }
    int layers() const { return layerCount; }
    glm::ivec2 size() const { return extent; }
    bool valid() const { return texture != 0; }
    // The mip level whose cells are SmallestCellTexels wide.
    int maxLevel() const { return lastLevel; }
    void bind(int unit = 0) const;

private:
    unsigned texture = 0;
    int layerCount = 0;
    glm::ivec2 extent{0, 0};
    int lastLevel = 0;
};

}  // namespace engine
