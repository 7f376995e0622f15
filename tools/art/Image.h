#pragma once

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace art {

// A straight (not premultiplied) colour, each channel in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Color rgb(int hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f,
            alpha};
}

inline Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// An RGBA picture the art tools paint into. Pixels are kept premultiplied in
// floats so that layers blend and resample without dark fringes; they are
// un-premultiplied only when the PNG is written. Row 0 is the top.
class Image {
public:
    Image(int width, int height)
        : width(width), height(height), pixels(std::size_t(width) * height * 4, 0.0f) {}

    float* at(int x, int y) { return &pixels[(std::size_t(y) * width + x) * 4]; }
    const float* at(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }

    // Lays colour c over the pixel with the given coverage (0 leaves it, 1 paints c fully).
    void blend(int x, int y, Color c, float coverage) {
        float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (a <= 0.0f) return;
        float* p = at(x, y);
        p[0] = c.r * a + p[0] * (1 - a);
        p[1] = c.g * a + p[1] * (1 - a);
        p[2] = c.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }

    // Lays a premultiplied pixel over this one.
    void blendPremultiplied(int x, int y, const float* src) {
        float* p = at(x, y);
        float keep = 1 - src[3];
        for (int i = 0; i < 4; ++i)
            p[i] = src[i] + p[i] * keep;
    }

    // Writes an 8-bit RGBA PNG; a tiny ordered dither keeps soft gradients free of bands.
    bool writePng(const std::filesystem::path& file, bool dither = false) const {
        std::vector<std::uint8_t> bytes(pixels.size());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float* p = at(x, y);
                float noise = dither ? bayer(x, y) : 0.5f;
                std::uint8_t* out = &bytes[(std::size_t(y) * width + x) * 4];
                float a = std::clamp(p[3], 0.0f, 1.0f);
                for (int i = 0; i < 3; ++i) {
                    float straight = a > 0 ? p[i] / a : 0.0f;
                    out[i] = toByte(straight, noise);
                }
                out[3] = toByte(a, noise);
            }
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = std::uint32_t(width);
        image.height = std::uint32_t(height);
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, file.string().c_str(), 0, bytes.data(), 0,
                                       nullptr) != 0;
    }

    int width;
    int height;
    std::vector<float> pixels;

private:
    static std::uint8_t toByte(float v, float noise) {
        return std::uint8_t(std::clamp(std::floor(v * 255.0f + noise), 0.0f, 255.0f));
    }

    // 4 x 4 Bayer threshold in (0, 1).
    static float bayer(int x, int y) {
        static const int m[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
        return (m[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f;
    }
};

}  // namespace art
