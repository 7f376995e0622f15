#pragma once

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace game {

// Textures by resource path, loaded at first use and kept; a missing file is
// reported once and then answered with none. One cache serves the scene and the
// interface, so a picture both show is in memory once.
class TextureCache {
public:
    // The options apply when the texture is made, at its first get.
    const engine::Texture* get(const std::string& path, const engine::TextureOptions& options = {});
    // Starts decoding the picture on a worker thread now, so that its get
    // (which makes the texture, on the GL thread) finds it decoded.
    void prefetch(const std::string& path);

private:
    struct Decoded {
        std::optional<engine::Bitmap> image;
        std::string error;
    };
    std::map<std::string, std::unique_ptr<engine::Texture>> textures;
    std::map<std::string, std::future<Decoded>> decoding;
};

}  // namespace game
