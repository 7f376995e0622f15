#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

// PNG files in and out. Reading goes through SDL_image (any format it knows),
// writing through libpng; both keep row 0 at the top.
std::optional<Bitmap> loadPng(const std::filesystem::path& path);
// The same picture with its bottom row first, as GL takes it, decoded by
// libpng straight into the one buffer: no second copy to convert or flip.
std::optional<Bitmap> loadPngBottomUp(const std::filesystem::path& path);
// The same without touching the log (safe on a worker thread): nothing, with
// the reason in error, when the file cannot be read.
std::optional<Bitmap> decodePngBottomUp(const std::filesystem::path& path, std::string& error);
bool savePng(const Bitmap& image, const std::filesystem::path& path);
// The same for a picture handed over a row at a time, top row first; the
// pointer given for a row needs to last only until the next is asked for.
bool savePngRows(const std::filesystem::path& path, int width, int height,
                 const std::function<const uint8_t*(int row)>& rowAt);

}  // namespace engine
