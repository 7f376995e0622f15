#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace game {

// Textures by resource path, loaded at first use and kept; a missing file is
// reported once and then answered with none. One cache serves the scene and the
// interface, so a picture both show is in memory once.
class TextureCache {
public:
    const engine::Texture* get(const std::string& path);

private:
    std::map<std::string, std::unique_ptr<engine::Texture>> textures;
};

}  // namespace game
