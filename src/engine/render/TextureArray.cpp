#include "engine/render/TextureArray.h"

#include <glad/gl.h>

#include <glm/common.hpp>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/MipChain.h"

namespace engine {

TextureArray::~TextureArray() {
    if (texture) glDeleteTextures(1, &texture);
}

TextureArray::TextureArray(TextureArray&& other) noexcept
    : texture(std::exchange(other.texture, 0)),
      layerCount(other.layerCount),
      extent(other.extent),
      lastLevel(other.lastLevel) {}

TextureArray& TextureArray::operator=(TextureArray&& other) noexcept {
    if (this != &other) {
        if (texture) glDeleteTextures(1, &texture);
        texture = std::exchange(other.texture, 0);
        layerCount = other.layerCount;
        extent = other.extent;
        lastLevel = other.lastLevel;
    }
    return *this;
}

TextureArray TextureArray::fromImages(const std::vector<Bitmap>& layers, int cellsPerSide) {
    if (layers.empty()) return {};
    glm::ivec2 size(layers.front().width(), layers.front().height());
    for (const Bitmap& layer : layers)
        if (layer.width() != size.x || layer.height() != size.y) {
            Log::error("texture array layers differ in size");
            return {};
        }
    TextureArray result = allocate(size, static_cast<int>(layers.size()), cellsPerSide);
    for (int i = 0; i < result.layerCount; ++i) {
        // Sheets are stored top row first; GL wants the bottom row first.
        Bitmap flipped = layers[i];
        flipped.flipRows();
        result.setLayer(i, flipped);
    }
    result.finish();
    return result;
}

TextureArray TextureArray::allocate(glm::ivec2 size, int layers, int cellsPerSide) {
    TextureArray result;
    if (layers <= 0 || size.x <= 0 || size.y <= 0) return result;
    // Stop the mip chain where a cell is SmallestCellTexels wide (a layer is
    // cellsPerSide cells across, and as many down as its height holds).
    int cellTexels = size.x / std::max(cellsPerSide, 1);
    int level = 0;
    while (cellTexels > SmallestCellTexels) {
        cellTexels /= 2;
        ++level;
    }
    result.lastLevel = level;
    result.layerCount = layers;
    result.extent = size;

    glGenTextures(1, &result.texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, result.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Told its levels first, the driver makes one store for all of them at the
    // first level instead of one per level gathered later.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glm::ivec2 levelSize = size;
    for (int i = 0; i <= level; ++i) {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, i, GL_RGBA8, levelSize.x, levelSize.y, layers, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        levelSize = glm::max(levelSize / 2, glm::ivec2(1));
    }
    return result;
}

bool TextureArray::setLayer(int layer, const Bitmap& bottomUp) {
    if (!texture || layer < 0 || layer >= layerCount) return false;
    if (bottomUp.width() != extent.x || bottomUp.height() != extent.y) {
        Log::error("texture array layers differ in size");
        return false;
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, extent.x, extent.y, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, bottomUp.data());
    // The layer's smaller levels, each from the one above.
    Bitmap level;
    const Bitmap* above = &bottomUp;
    for (int i = 1; i <= lastLevel; ++i) {
        level = MipChain::halve(*above);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, i, 0, 0, layer, level.width(), level.height(), 1,
                        GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        above = &level;
    }
    return true;
}

bool TextureArray::setSquare(int layer, glm::ivec2 at, const Bitmap& bottomUp) {
    if (!texture || layer < 0 || layer >= layerCount || at.x < 0 || at.y < 0 ||
        at.x + bottomUp.width() > extent.x || at.y + bottomUp.height() > extent.y)
        return false;
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, at.x, at.y, layer, bottomUp.width(), bottomUp.height(),
                    1, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    Bitmap level;
    const Bitmap* above = &bottomUp;
    for (int i = 1; i <= lastLevel; ++i) {
        level = MipChain::halve(*above);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, i, at.x >> i, at.y >> i, layer, level.width(),
                        level.height(), 1, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        above = &level;
    }
    return true;
}

void TextureArray::finish() {
    if (!texture) return;
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, lastLevel);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void TextureArray::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
}

}  // namespace engine
