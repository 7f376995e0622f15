#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// An RGBA8 picture in memory, row 0 at the top: screenshots, generated sheets
// and anything on its way to or from a PNG file.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return pixels.empty(); }
    uint8_t* data() { return pixels.data(); }
    const uint8_t* data() const { return pixels.data(); }

    glm::u8vec4 at(int x, int y) const;
    void set(int x, int y, glm::u8vec4 colour);
    void fill(glm::u8vec4 colour);
    void flipRows();

private:
    int w = 0;
    int h = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace engine
