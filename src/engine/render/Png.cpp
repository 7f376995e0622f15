#include "engine/render/Png.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/SurfaceBitmap.h"

namespace engine {

std::optional<Bitmap> loadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::error("cannot load image " + path.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    std::optional<Bitmap> image = bitmapFromSurface(loaded);
    SDL_FreeSurface(loaded);
    if (!image) Log::error("cannot convert image " + path.string() + ": " + SDL_GetError());
    return image;
}

bool savePng(const Bitmap& image, const std::filesystem::path& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::error("cannot write " + path.string());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        Log::error("cannot encode " + path.string());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width(), image.height(), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.data() + static_cast<size_t>(y) * image.width() * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace engine
