#include "app/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/res/Resources.h"

namespace game {

void TextureCache::prefetch(const std::string& path) {
    if (textures.count(path) || decoding.count(path)) return;
    std::filesystem::path file = engine::Resources::pathOf(path);
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the picture decodes when it is first drawn.
    constexpr auto when = std::launch::deferred;
#else
    constexpr auto when = std::launch::async;
#endif
    decoding[path] = std::async(when, [file] {
        Decoded decoded;
        decoded.image = engine::decodePngBottomUp(file, decoded.error);
        return decoded;
    });
}

const engine::Texture* TextureCache::get(const std::string& path,
                                         const engine::TextureOptions& options) {
    auto it = textures.find(path);
    if (it != textures.end()) return it->second.get();
    Decoded decoded;
    if (auto pending = decoding.find(path); pending != decoding.end()) {
        decoded = pending->second.get();
        decoding.erase(pending);
    } else {
        decoded.image = engine::decodePngBottomUp(engine::Resources::pathOf(path), decoded.error);
    }
    std::unique_ptr<engine::Texture> made;
    if (decoded.image) {
        made = std::make_unique<engine::Texture>(
            engine::Texture::fromBottomUp(*decoded.image, options));
    } else {
        engine::Log::error(decoded.error);
        engine::Log::error("texture " + path + " could not be loaded");
    }
    const engine::Texture* raw = made.get();
    textures[path] = std::move(made);
    return raw;
}

}  // namespace game
