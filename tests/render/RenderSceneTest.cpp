#include <gtest/gtest.h>

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureArray.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// Canvas of the interface, drawn over a 270 x 480 window.
const glm::vec2 Canvas{1080.0f, 1920.0f};
const glm::vec4 PanelColour{0.99f, 0.96f, 0.90f, 1.0f};
const glm::vec4 SkyTop{0.36f, 0.55f, 0.95f, 1.0f};
const glm::vec4 SkyBottom{0.62f, 0.42f, 0.86f, 1.0f};

// A sheet of 64 simple icons on transparent cells with wide margins, like the
// real picture sheets. Cell 1 is red top-left, green top-right and blue below,
// to show which way up and which way round a face is drawn.
Bitmap makeTestSheet() {
    const glm::vec3 palette[] = {
        {0.95f, 0.30f, 0.32f}, {0.20f, 0.62f, 0.95f}, {0.35f, 0.78f, 0.38f}, {0.98f, 0.72f, 0.15f},
        {0.62f, 0.40f, 0.90f}, {0.98f, 0.50f, 0.70f}, {0.20f, 0.75f, 0.72f}, {0.96f, 0.55f, 0.20f}};
    Bitmap sheet(1024, 1024);
    for (int cell = 0; cell < 64; ++cell) {
        int left = (cell % 8) * 128, top = (cell / 8) * 128;
        glm::vec3 colour = palette[cell % 8];
        int shape = (cell / 8) % 4;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                // Distance field of the icon in a 0..1 frame centred on the cell.
                glm::vec2 p = (glm::vec2(x, y) + 0.5f) / 128.0f - 0.5f;
                float d = 0;
                if (cell == 0) {
                    d = std::max(std::abs(p.x), std::abs(p.y)) - 0.36f;
                } else if (shape == 0) {
                    d = glm::length(p) - 0.36f;
                } else if (shape == 1) {
                    d = (std::abs(p.x) + std::abs(p.y)) - 0.42f;
                } else if (shape == 2) {
                    glm::vec2 q = glm::abs(p) - 0.24f;
                    d = glm::length(glm::max(q, 0.0f)) - 0.1f;
                } else {
                    d = std::abs(glm::length(p) - 0.26f) - 0.1f;
                }
                float alpha = std::clamp(0.5f - d * 128.0f, 0.0f, 1.0f);
                glm::vec3 c = colour;
                if (cell == 0)
                    c = p.y >= 0  ? glm::vec3(0.1f, 0.2f, 0.9f)
                        : p.x < 0 ? glm::vec3(0.9f, 0.1f, 0.1f)
                                  : glm::vec3(0.1f, 0.85f, 0.2f);
                // A darker rim and a highlight make the icon read as a sticker.
                float rim = std::clamp(0.5f + (d + 0.035f) * 128.0f, 0.0f, 1.0f);
                c = glm::mix(c, c * 0.6f, rim * (cell == 0 ? 0.0f : 1.0f));
                if (cell != 0 && glm::length(p - glm::vec2(-0.1f, -0.12f)) < 0.07f)
                    c = glm::mix(c, glm::vec3(1.0f), 0.55f);
                sheet.set(left + x, top + y, glm::u8vec4(glm::vec4(c, alpha) * 255.0f + 0.5f));
            }
    }
    return sheet;
}

// The 3 x 3 x 3 block, turned so three sides show.
std::vector<CubeInstance> blockOfCubes(const glm::mat4& shape) {
    std::vector<CubeInstance> cubes;
    int n = 0;
    for (int z = -1; z <= 1; ++z)
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x) {
                CubeInstance cube;
                cube.model = shape * glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
                cube.sheet = 1;
                cube.cell = 2 + (n++ * 7) % 32;
                cubes.push_back(cube);
            }
    return cubes;
}

glm::mat4 shapePose() {
    glm::mat4 pose = glm::rotate(glm::mat4(1.0f), glm::radians(-32.0f), glm::vec3(0, 1, 0));
    pose = glm::rotate(pose, glm::radians(-24.0f), glm::vec3(1, 0, 0));
    return glm::scale(glm::translate(glm::mat4(1.0f), {0, 1.2f, 0}) * pose, glm::vec3(1.5f));
}

glm::vec3 pixel(const Bitmap& image, int x, int y) {
    return glm::vec3(image.at(x, y)) / 255.0f;
}

float distance(glm::vec3 a, glm::vec4 b) {
    return glm::length(a - glm::vec3(b));
}

// Opens a headless window: llvmpipe through EGL on the offscreen video driver.
class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LP_NUM_THREADS", "2", 1);
        WindowOptions options;
        options.width = 270;
        options.height = 480;
        options.vsync = false;
        window = Window::open(options);
        ASSERT_TRUE(window) << "no OpenGL context could be made on the offscreen driver";
        ASSERT_TRUE(cubes.init());
        ASSERT_TRUE(quads.init());
        ASSERT_TRUE(particles.init());
        ASSERT_TRUE(ui.init());
        camera.setScreenSize(window->drawableSize());
    }

    void drawBackground() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Quad sky;
        sky.model = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
        sky.bottomColour = SkyBottom;
        sky.topColour = SkyTop;
        quads.draw(glm::mat4(1.0f), sky);
    }

    std::unique_ptr<Window> window;
    Camera camera;
    CubeRenderer cubes;
    QuadRenderer quads;
    ParticleRenderer particles;
    UiRenderer ui;
};

}  // namespace

TEST_F(RenderScene, BlockPanelAndTextDrawHeadless) {
    LogCapture log;
    TextRenderer text;
    auto fontPath = TextRenderer::findDefaultFont();
    ASSERT_FALSE(fontPath.empty()) << "no bold TTF font installed";
    ASSERT_TRUE(text.open(fontPath));
    text.setRasterScale(window->drawableSize().x / Canvas.x);
    TextureArray sheets = TextureArray::fromImages({makeTestSheet()});
    ASSERT_TRUE(sheets.valid());

    // The same frame without cubes, to tell cube pixels from sky pixels.
    window->beginFrame();
    drawBackground();
    Bitmap skyOnly = window->readPixels();

    window->beginFrame();
    drawBackground();
    auto block = blockOfCubes(shapePose());
    block[6].tint = {1.0f, 0.85f, 0.3f, 0.55f};  // one highlighted cube
    block[2].emissive = 0.4f;
    cubes.draw(camera, &sheets, block);
    std::vector<Particle> sparks;
    for (int i = 0; i < 24; ++i) {
        float a = i * 0.2618f;
        sparks.push_back({{std::cos(a) * 3.8f, 1.2f + std::sin(a) * 3.8f, -2.0f},
                          0.35f + 0.15f * (i % 3),
                          {1.0f, 0.85f, 0.4f, 0.8f}});
    }
    particles.draw(camera, sparks);

    ui.begin(Canvas);
    ui.drawRoundedRect({.position = {140, 1380},
                        .size = {800, 320},
                        .radius = 70,
                        .colour = PanelColour,
                        .borderWidth = 10,
                        .borderColour = {0.93f, 0.72f, 0.36f, 1.0f},
                        .shadowBlur = 24,
                        .shadowOffset = {0, 14}});
    ui.drawRoundedRect({.position = {220, 1600},
                        .size = {640, 56},
                        .radius = 28,
                        .colour = {0.85f, 0.80f, 0.74f, 1.0f}});
    ui.drawImage({.position = {220, 1600},
                  .size = {640, 56},
                  .pivot = {0, 0},
                  .colour = {0.38f, 0.80f, 0.36f, 1.0f},
                  .fill = UiFill::Horizontal,
                  .fillAmount = 0.62f});
    TextStyle title;
    title.size = 110;
    title.colour = {0.36f, 0.22f, 0.50f, 1.0f};
    text.draw(ui, "Level <color=#FF7A1A>12</color>", {140, 1390}, {800, 200}, title);
    TextStyle banner;
    banner.size = 120;
    banner.outline = 8;
    banner.outlineColour = {0.40f, 0.20f, 0.55f, 1.0f};
    text.draw(ui, "TRICUBE", {0, 120}, {1080, 200}, banner);
    ui.end();
    Bitmap frame = window->readPixels();
    window->swap();

    EXPECT_TRUE(savePng(frame, TRICUBE_BINARY_DIR "/render_scene.png"));
    ASSERT_EQ(frame.width(), 270);
    ASSERT_EQ(frame.height(), 480);

    // Not black anywhere we look, and the sky is the gradient.
    EXPECT_LT(distance(pixel(skyOnly, 5, 2), SkyTop), 0.05f);
    EXPECT_LT(distance(pixel(skyOnly, 5, 477), SkyBottom), 0.05f);

    // The block covers the middle of the screen with lit tile or picture.
    glm::vec3 centre = pixel(frame, 135, 240);
    EXPECT_GT(glm::length(centre - pixel(skyOnly, 135, 240)), 0.2f);
    EXPECT_GT(centre.r + centre.g + centre.b, 0.9f);
    int tilePixels = 0;
    for (int y = 150; y < 230; ++y)
        for (int x = 100; x < 170; ++x) {
            glm::vec3 c = pixel(frame, x, y);
            if (c.r > 0.8f && c.g > 0.75f && c.b > 0.6f && c.r > c.b) ++tilePixels;
        }
    EXPECT_GT(tilePixels, 200) << "the cream tile shows round the pictures";

    // Panel colour inside it, sky beyond its rounded corner.
    EXPECT_LT(distance(pixel(frame, 50, 395), PanelColour), 0.04f);
    EXPECT_GT(distance(pixel(frame, 36, 346), PanelColour), 0.2f);
    // Text is drawn on the panel: some pixels of its line differ from the panel.
    int inked = 0;
    for (int x = 60; x < 210; ++x)
        if (distance(pixel(frame, x, 372), PanelColour) > 0.3f) ++inked;
    EXPECT_GT(inked, 10);
    // The bar is filled green on its left, not on its right.
    EXPECT_GT(pixel(frame, 70, 407).g, pixel(frame, 70, 407).r + 0.2f);
    EXPECT_LT(pixel(frame, 205, 407).g, pixel(frame, 205, 407).r + 0.05f);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(RenderScene, FacePicturesStandUpright) {
    TextureArray sheets = TextureArray::fromImages({makeTestSheet()});
    // Each face turned towards the camera the way the player would turn the shape
    // to look at it: the picture must read upright and unmirrored.
    struct Case {
        const char* face;
        glm::vec3 axis;
        float degrees;
    };
    for (const Case& c :
         {Case{"front", {1, 0, 0}, 0}, Case{"top tipped forward", {1, 0, 0}, -90},
          Case{"bottom tipped back", {1, 0, 0}, 90}, Case{"right turned left", {0, 1, 0}, 90},
          Case{"left turned right", {0, 1, 0}, -90}, Case{"back turned round", {0, 1, 0}, 180}}) {
        window->beginFrame();
        drawBackground();
        CubeInstance cube;
        cube.model = glm::scale(glm::rotate(glm::mat4(1.0f), glm::radians(c.degrees), c.axis),
                                glm::vec3(6.0f));
        cube.sheet = 1;
        cube.cell = 1;
        cubes.draw(camera, &sheets, std::span(&cube, 1));
        Bitmap frame = window->readPixels();
        if (c.degrees == 0) {
            EXPECT_TRUE(savePng(frame, TRICUBE_BINARY_DIR "/render_face.png"));
        }

        glm::vec3 topLeft = pixel(frame, 110, 200);
        glm::vec3 topRight = pixel(frame, 160, 200);
        glm::vec3 below = pixel(frame, 135, 280);
        EXPECT_GT(topLeft.r, topLeft.g + 0.3f) << c.face << ": top left should be red";
        EXPECT_GT(topRight.g, topRight.r + 0.3f) << c.face << ": top right should be green";
        EXPECT_GT(below.b, below.r + 0.3f) << c.face << ": bottom should be blue";
        // The tile shows cream round the picture.
        glm::vec3 margin = pixel(frame, 135, 160);
        EXPECT_GT(margin.r + margin.g, 1.4f) << c.face;
        EXPECT_GT(margin.r, margin.b) << c.face;
    }
}

TEST_F(RenderScene, NeighbourCellsDoNotBleedIntoSmallCubes) {
    // Every cell is solid green to its edges except cell 10, which is empty.
    Bitmap sheet(1024, 1024);
    sheet.fill({40, 220, 60, 255});
    for (int y = 128; y < 256; ++y)
        for (int x = 128; x < 256; ++x)
            sheet.set(x, y, {0, 0, 0, 0});
    TextureArray sheets = TextureArray::fromImages({sheet});

    window->beginFrame();
    drawBackground();
    // Small cubes far off sample the last mip levels; they must show a plain tile.
    std::vector<CubeInstance> small;
    float x = -4.0f;
    for (float size : {0.05f, 0.08f, 0.12f, 0.2f, 0.35f, 0.6f, 1.0f, 2.5f}) {
        CubeInstance cube;
        x += size * 0.5f + 0.3f;
        cube.model = glm::translate(glm::mat4(1.0f), {x, 0, 0}) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(size));
        cube.sheet = 1;
        cube.cell = 10;
        small.push_back(cube);
        x += size * 0.5f;
    }
    cubes.draw(camera, &sheets, small);
    // Only the cube big enough on screen gets the rounded mesh.
    EXPECT_EQ(cubes.detailedLastDraw(), 1);
    Bitmap frame = window->readPixels();
    int green = 0;
    for (int y = 200; y < 280; ++y)
        for (int x = 0; x < 270; ++x) {
            glm::vec3 c = pixel(frame, x, y);
            if (c.g > c.r + 0.15f && c.g > c.b + 0.1f) ++green;
        }
    EXPECT_EQ(green, 0) << "a neighbouring cell bleeds in";
}

TEST_F(RenderScene, UiShapesFillAndRadial) {
    window->beginFrame();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.begin(glm::vec2(270, 480));
    // A radial fill of a quarter: only the upper right quadrant shows.
    ui.drawImage({.position = {135, 120},
                  .size = {100, 100},
                  .colour = {1, 1, 1, 1},
                  .fill = UiFill::Radial,
                  .fillAmount = 0.25f});
    // A vertical fill of half: the lower half shows.
    ui.drawImage(
        {.position = {135, 300}, .size = {100, 100}, .fill = UiFill::Vertical, .fillAmount = 0.5f});
    // Rotated a quarter turn counter-clockwise about its left end, a bar points up.
    ui.drawImage({.position = {40, 460}, .size = {100, 10}, .pivot = {0, 0.5f}, .rotation = 90});
    // A turned panel is drawn turned about its centre, not as its bounds.
    ui.drawRoundedRect({.position = {170, 414},
                        .size = {100, 12},
                        .radius = 6,
                        .colour = {1, 1, 1, 1},
                        .rotation = 90});
    // Right- and left-aligned labels keep to their side of the box.
    TextRenderer text;
    ASSERT_TRUE(text.open(TextRenderer::findDefaultFont()));
    TextStyle style;
    style.size = 30;
    style.horizontal = HAlign::Right;
    style.vertical = VAlign::Top;
    text.draw(ui, "99", {0, 0}, {270, 60}, style);
    style.horizontal = HAlign::Left;
    style.vertical = VAlign::Bottom;
    text.draw(ui, "99", {0, 0}, {270, 60}, style);
    ui.end();
    Bitmap frame = window->readPixels();
    auto inked = [&](int x0, int x1, int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += frame.at(x, y).r > 128;
        return count;
    };
    EXPECT_GT(inked(220, 270, 0, 30), 20);
    EXPECT_EQ(inked(0, 60, 0, 22), 0);
    EXPECT_GT(inked(0, 50, 30, 60), 20);
    EXPECT_EQ(inked(200, 270, 38, 60), 0);
    auto lit = [&](int x, int y) { return frame.at(x, y).r > 128; };
    EXPECT_TRUE(lit(160, 95));
    EXPECT_FALSE(lit(110, 95));
    EXPECT_FALSE(lit(160, 145));
    EXPECT_FALSE(lit(110, 145));
    EXPECT_TRUE(lit(135, 330));
    EXPECT_FALSE(lit(135, 270));
    EXPECT_TRUE(lit(40, 380));
    EXPECT_FALSE(lit(100, 460));
    EXPECT_TRUE(lit(220, 380));
    EXPECT_TRUE(lit(220, 460));
    EXPECT_FALSE(lit(180, 420));
    EXPECT_FALSE(lit(260, 420));
}

// Phones and the web run GLES 3.0: every shader must also build there.
TEST(RenderGles, ShadersBuildAndDrawOnGles) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LP_NUM_THREADS", "2", 1);
    setenv("TRICUBE_GLES", "1", 1);
    LogCapture log;
    auto window = Window::open({.width = 64, .height = 64, .vsync = false});
    unsetenv("TRICUBE_GLES");
    ASSERT_TRUE(window) << "no GLES 3 context on the offscreen driver";
    EXPECT_TRUE(window->isGles());
    CubeRenderer cubes;
    QuadRenderer quads;
    ParticleRenderer particles;
    UiRenderer ui;
    EXPECT_TRUE(cubes.init());
    EXPECT_TRUE(quads.init());
    EXPECT_TRUE(particles.init());
    EXPECT_TRUE(ui.init());

    Camera camera;
    camera.setScreenSize(window->drawableSize());
    window->beginFrame();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CubeInstance cube;
    cube.model = glm::scale(glm::mat4(1.0f), glm::vec3(8.0f));
    cubes.draw(camera, nullptr, std::span(&cube, 1));
    Bitmap frame = window->readPixels();
    EXPECT_GT(frame.at(32, 32).r, 150);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}
