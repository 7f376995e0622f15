#include "engine/render/TextureArray.h"

#include <glad/gl.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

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
    TextureArray result;
    if (layers.empty()) return result;
    int width = layers.front().width();
    int height = layers.front().height();
    for (const Bitmap& layer : layers)
        if (layer.width() != width || layer.height() != height) {
            Log::error("texture array layers differ in size");
            return result;
        }

    // Stop the mip chain where a cell is SmallestCellTexels wide.
    int cellTexels = std::min(width, height) / std::max(cellsPerSide, 1);
    int level = 0;
    while (cellTexels > SmallestCellTexels) {
        cellTexels /= 2;
        ++level;
    }
    result.lastLevel = level;
    result.layerCount = static_cast<int>(layers.size());
    result.extent = {width, height};

    glGenTextures(1, &result.texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, result.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width, height, result.layerCount, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (int i = 0; i < result.layerCount; ++i) {
        // Sheets are stored top row first; GL wants the bottom row first.
        Bitmap flipped = layers[i];
        flipped.flipRows();
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, width, height, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, flipped.data());
    }
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, result.lastLevel);
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return result;
}

void TextureArray::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
}

}  // namespace engine
