#include "app/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/res/Resources.h"

namespace game {

const engine::Texture* TextureCache::get(const std::string& path) {
    auto it = textures.find(path);
    if (it != textures.end()) return it->second.get();
    std::unique_ptr<engine::Texture> made;
    if (auto image = engine::loadPngBottomUp(engine::Resources::pathOf(path)))
        made = std::make_unique<engine::Texture>(engine::Texture::fromBottomUp(*image));
    else
        engine::Log::error("texture " + path + " could not be loaded");
    const engine::Texture* raw = made.get();
    textures[path] = std::move(made);
    return raw;
}

}  // namespace game
