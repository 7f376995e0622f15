#include <gtest/gtest.h>

#include <glad/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/MipChain.h"
#include "engine/render/Png.h"
#include "engine/render/TextureArray.h"
#include "engine/render/Window.h"
#include "engine/res/Resources.h"

using namespace engine;

namespace {

bool samePixels(const Bitmap& a, const Bitmap& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), static_cast<size_t>(a.width()) * a.height() * 4) == 0;
}

std::vector<std::filesystem::path> artPictures() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(
             Resources::pathOf("textures/sheet1.png").parent_path()))
        if (entry.path().extension() == ".png") found.push_back(entry.path());
    return found;
}

// A picture whose sizes halve unevenly (37 x 5, then 18 x 2, 9 x 1, ...).
Bitmap oddPicture() {
    Bitmap image(37, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x)
            image.set(x, y,
                      {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 51),
                       static_cast<uint8_t>((x * y * 13) & 255), static_cast<uint8_t>(255 - x)});
    return image;
}

Bitmap readLevel(GLenum target, int level, int layer, int layers) {
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &h);
    std::vector<uint8_t> all(static_cast<size_t>(w) * h * 4 * layers);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    Bitmap out(w, h);
    std::memcpy(out.data(), all.data() + static_cast<size_t>(w) * h * 4 * layer,
                static_cast<size_t>(w) * h * 4);
    return out;
}

}  // namespace

// Decoding straight into a bottom-up buffer gives the SDL decode, flipped, for
// every picture of the art.
TEST(TextureLoad, PicturesDecodeBottomUpAsTheSdlPathDecodesThem) {
    std::vector<std::filesystem::path> pictures = artPictures();
    ASSERT_GE(pictures.size(), 5u);
    for (const auto& path : pictures) {
        auto top = loadPng(path);
        auto bottom = loadPngBottomUp(path);
        ASSERT_TRUE(top && bottom) << path;
        top->flipRows();
        EXPECT_TRUE(samePixels(*top, *bottom)) << path;
    }
    EXPECT_FALSE(loadPngBottomUp("/nonexistent/picture.png"));
}

// The mip levels made on the CPU are the driver's own, texel for texel: for
// square and uneven pictures, in a texture and in a layer of a texture array.
TEST(TextureLoad, MipLevelsMadeOnTheCpuAreTheDriversOwn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    auto window = Window::open({.width = 64, .height = 64, .vsync = false});
    ASSERT_TRUE(window) << "no GL context on the offscreen driver";
    std::vector<Bitmap> pictures;
    for (const char* name : {"textures/sheet1.png", "textures/background.png",
                             "textures/platform.png", "textures/panel.png"})
        if (auto image = loadPngBottomUp(Resources::pathOf(name))) pictures.push_back(*image);
    pictures.push_back(oddPicture());
    ASSERT_EQ(pictures.size(), 5u);
    for (const Bitmap& picture : pictures) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width(), picture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, picture.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        Bitmap level = picture;
        int count = MipChain::levelCount(picture.width(), picture.height());
        for (int i = 1; i < count; ++i) {
            level = MipChain::halve(level);
            EXPECT_TRUE(samePixels(level, readLevel(GL_TEXTURE_2D, i, 0, 1)))
                << picture.width() << " x " << picture.height() << " level " << i;
        }
        glDeleteTextures(1, &texture);
    }

    // The sheets' array stops at cells of 8 texels; the second layer is checked.
    const Bitmap& sheet = pictures.front();
    TextureArray array = TextureArray::allocate({sheet.width(), sheet.height()}, 2);
    array.setLayer(1, sheet);
    array.finish();
    glBindTexture(GL_TEXTURE_2D_ARRAY, array.id());
    Bitmap level = sheet;
    EXPECT_TRUE(samePixels(level, readLevel(GL_TEXTURE_2D_ARRAY, 0, 1, 2)));
    for (int i = 1; i <= array.maxLevel(); ++i) {
        level = MipChain::halve(level);
        EXPECT_TRUE(samePixels(level, readLevel(GL_TEXTURE_2D_ARRAY, i, 1, 2))) << "level " << i;
    }
    EXPECT_EQ(array.maxLevel(), 4);  // cells of 128 texels, 8 at level 4
}
