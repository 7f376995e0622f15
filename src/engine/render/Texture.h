#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/render/Bitmap.h"

namespace engine {

// How a texture is sampled.
struct TextureOptions {
    bool mipmaps = true;
    bool linear = true;
    bool clamp = true;
};

// A 2D GL texture. Images are uploaded with their top row last, so texture
// coordinate v = 0 is the bottom of the picture as GL expects.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static Texture fromImage(const Bitmap& image, const TextureOptions& options = {});
    // A picture already bottom row first (loadPngBottomUp): uploaded as it is.
    static Texture fromBottomUp(const Bitmap& image, const TextureOptions& options = {});
    // Nothing (and an error in the log) when the file cannot be read.
    static std::optional<Texture> load(const std::filesystem::path& path,
                                       const TextureOptions& options = {});
    // A plain white 1 x 1 texture, for untextured quads.
    static Texture white();
    // A soft round spot fading to transparent at the rim, for particles.
    static Texture softDot(int size = 64);

    unsigned id() const { return texture; }
    glm::ivec2 size() const { return extent; }
    bool valid() const { return texture != 0; }
    void bind(int unit = 0) const;

private:
    unsigned texture = 0;
    glm::ivec2 extent{0, 0};
};

}  // namespace engine
