// Scales a screenshot down by a whole factor, averaging each block of pixels,
// so the pictures in docs/ stay small and smooth:
//   shrink_png IN.png OUT.png WIDTH HEIGHT
// IN's size must be a whole multiple of WIDTH x HEIGHT, the same in both directions.

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "engine/render/Png.h"

namespace {

engine::Bitmap shrink(const engine::Bitmap& in, int factor) {
    engine::Bitmap out(in.width() / factor, in.height() / factor);
    const int area = factor * factor;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    glm::u8vec4 p = in.at(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            }
            // The rounded mean keeps flat colours exact.
            out.set(x, y,
                    {static_cast<uint8_t>((sum[0] + area / 2) / area),
                     static_cast<uint8_t>((sum[1] + area / 2) / area),
                     static_cast<uint8_t>((sum[2] + area / 2) / area), 255});
        }
    }
    return out;
}

// Screenshots are opaque: an RGB file at the strongest compression is a
// good deal smaller than the engine's RGBA one.
bool saveRgb(const engine::Bitmap& image, const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, image.width(), image.height(), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            glm::u8vec4 p = image.at(x, y);
            row[x * 3] = p.r;
            row[x * 3 + 1] = p.g;
            row[x * 3 + 2] = p.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: shrink_png IN.png OUT.png WIDTH HEIGHT\n";
        return 2;
    }
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    auto image = engine::loadPng(argv[1]);
    if (!image) {
        std::cerr << "shrink_png: cannot read " << argv[1] << "\n";
        return 1;
    }
    const int factor = width > 0 ? image->width() / width : 0;
    if (factor < 1 || width * factor != image->width() || height * factor != image->height()) {
        std::cerr << "shrink_png: " << image->width() << "x" << image->height()
                  << " is not a whole multiple of " << width << "x" << height << "\n";
        return 1;
    }
    if (!saveRgb(factor == 1 ? *image : shrink(*image, factor), argv[2])) {
        std::cerr << "shrink_png: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
