#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace engine {

Bitmap::Bitmap(int width, int height)
    : w(width), h(height), pixels(static_cast<size_t>(width) * height * 4, 0) {}

glm::u8vec4 Bitmap::at(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::set(int x, int y, glm::u8vec4 colour) {
    uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void Bitmap::fill(glm::u8vec4 colour) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            set(x, y, colour);
}

void Bitmap::flipRows() {
    size_t stride = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> row(stride);
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &pixels[top * stride];
        uint8_t* b = &pixels[bottom * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace engine
