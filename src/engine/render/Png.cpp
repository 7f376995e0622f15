/*
 * Reads PNG files into bitmaps and writes bitmaps back as 8-bit RGBA. loadPng goes through
 * SDL_image, while decodePngBottomUp drives libpng directly so that the rows can be stored in
 * reverse order without a second pass. Writing goes through savePngRows, which asks a callback for
 * one row at a time, and savePng is the case where the rows lie in a bitmap. libpng reports errors
 * by jumping back to a setjmp point, so each libpng path cleans up there.
 */
#include "engine/render/Png.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>

#include <cstdio>
#include <vector>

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
    // The surface is freed whether or not the conversion worked, so both outcomes share this line.
    SDL_FreeSurface(loaded);
    if (!image) Log::error("cannot convert image " + path.string() + ": " + SDL_GetError());
    return image;
}

namespace {

// Decodes an open PNG file into image, bottom row first; false on a libpng
// error. After the setjmp only the caller's image and rows change, so a
// longjmp loses nothing of this frame.
bool decodeBottomUp(FILE* file, Bitmap& image, std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Also reached when only the info struct could not be made; libpng accepts null pointers
        // here.
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // setjmp returns 0 at first; a libpng error further down comes back here with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // Whatever the file holds becomes 8-bit RGBA, as the SDL path gives it.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds an opaque alpha byte after the colour for pictures that have none, so each pixel takes
    // the 4 bytes the row offsets below count on.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Has to follow the transformations above, since it works out the row format they lead to.
    png_read_update_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    image = Bitmap(width, height);
    // Row 0 of the file lands last.
    rows.resize(static_cast<size_t>(height));
    // In a picture 4 wide and 3 high, file row 0 goes to byte 2 * 4 * 4 = 32 and file row 2 to
    // byte 0.
    for (int y = 0; y < height; ++y)
        rows[y] = image.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    // Fills the bitmap through the row pointers, going over the rows several times when the file
    // is interlaced.
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

// Hands the failure back as text instead of logging it; error is left untouched on success.
// loadPngBottomUp is the variant that logs.
std::optional<Bitmap> decodePngBottomUp(const std::filesystem::path& path, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot load image " + path.string();
        return std::nullopt;
    }
    Bitmap image;
    std::vector<png_bytep> rows;
    bool decoded = decodeBottomUp(file, image, rows);
    // decodeBottomUp leaves the file open on every path, so it is closed here before the result is
    // looked at.
    std::fclose(file);
    if (!decoded) {
        error = "cannot decode image " + path.string();
        return std::nullopt;
    }
    return image;
}

std::optional<Bitmap> loadPngBottomUp(const std::filesystem::path& path) {
    std::string error;
    std::optional<Bitmap> image = decodePngBottomUp(path, error);
    if (!image) Log::error(error);
    return image;
}

bool savePng(const Bitmap& image, const std::filesystem::path& path) {
    return savePngRows(path, image.width(), image.height(), [&image](int y) {
        return image.data() + static_cast<size_t>(y) * image.width() * 4;
    });
}

bool savePngRows(const std::filesystem::path& path, int width, int height,
                 const std::function<const uint8_t*(int row)>& rowAt) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::error("cannot write " + path.string());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The order matters: setjmp needs a valid png. Neither pointer changes afterwards, so both
    // still hold when an error jumps back here.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        Log::error("cannot encode " + path.string());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are requested once each, from 0 up, and row 0 becomes the top of the file.
    for (int y = 0; y < height; ++y)
        png_write_row(png, rowAt(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a write error such as a full disk can first show
    // up here.
    return std::fclose(file) == 0;
}

}  // namespace engine
