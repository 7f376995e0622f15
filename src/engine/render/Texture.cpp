/*
 * Turns CPU bitmaps into 2D GL textures and owns the GL name for as long as the object lives. The
 * other makers end in fromBottomUp, which creates the name, sets the sampling and uploads the
 * pixels; fromImage flips a top-first picture before it, while load decodes a PNG that is already
 * bottom-first. These calls need a current GL context, and an upload leaves its texture bound to
 * the active unit.
 */
#include "engine/render/Texture.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/MipChain.h"
#include "engine/render/Png.h"

namespace engine {

Texture::~Texture() {
    if (texture) glDeleteTextures(1, &texture);
}

// Leaves the source holding 0, so its destructor deletes nothing; its extent stays, so valid() is
// the test for emptiness.
Texture::Texture(Texture&& other) noexcept
    : texture(std::exchange(other.texture, 0)), extent(other.extent) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // The old name goes first, since overwriting it would leak it; the self-check keeps a
        // self-move from deleting its own texture.
        if (texture) glDeleteTextures(1, &texture);
        texture = std::exchange(other.texture, 0);
        extent = other.extent;
    }
    return *this;
}

Texture Texture::fromImage(const Bitmap& image, const TextureOptions& options) {
    Bitmap flipped = image;
    flipped.flipRows();
    return fromBottomUp(flipped, options);
}

Texture Texture::fromBottomUp(const Bitmap& image, const TextureOptions& options) {
    Texture result;
    result.extent = {image.width(), image.height()};
    glGenTextures(1, &result.texture);
    glBindTexture(GL_TEXTURE_2D, result.texture);
    // Pixel store state belongs to the context, so it is set for each upload whatever other code
    // left there.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint wrap = options.clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint magnify = options.linear ? GL_LINEAR : GL_NEAREST;
    GLint minify = options.linear ? GL_LINEAR : GL_NEAREST;
    if (options.mipmaps)
        minify = options.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    // Told its filter first, the driver stores no smaller levels for a texture without them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.data());
    if (options.mipmaps) {
        // Each level made from the one above and let go once the next is made.
        Bitmap level;
        const Bitmap* above = &image;
        int count = MipChain::levelCount(image.width(), image.height());
        for (int i = 1; i < count; ++i) {
            // halve finishes reading *above before the assignment replaces level, so above may
            // point at level itself.
            level = MipChain::halve(*above);
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width(), level.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.data());
            above = &level;
        }
    }
    return result;
}

std::optional<Texture> Texture::load(const std::filesystem::path& path,
                                     const TextureOptions& options) {
    auto image = loadPngBottomUp(path);
    if (!image) return std::nullopt;
    return fromBottomUp(*image, options);
}

Texture Texture::white() {
    Bitmap image(1, 1);
    image.fill({255, 255, 255, 255});
    return fromImage(image, {false, false, true});
}

Texture Texture::softDot(int size) {
    // Alpha falls off smoothly from the centre; colour stays white so a tint colours it.
    Bitmap image(size, size);
    float centre = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // With size 64 the centre is 31.5 and the radius 32: a point 16 away gets 0.5, which
            // the smoothing keeps at 0.5 and stores as 128, while the corners lie past 1 and clamp
            // to 0.
            float d = std::hypot(x - centre, y - centre) / (size * 0.5f);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            a = a * a * (3.0f - 2.0f * a);
            image.set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))});
        }
    return fromImage(image);
}

void Texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace engine
