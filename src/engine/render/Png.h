#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/Bitmap.h"

namespace engine {

// PNG files in and out. Reading goes through SDL_image (any format it knows),
// writing through libpng; both keep row 0 at the top.
std::optional<Bitmap> loadPng(const std::filesystem::path& path);
bool savePng(const Bitmap& image, const std::filesystem::path& path);

}  // namespace engine
