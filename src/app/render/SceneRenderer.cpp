#include "app/render/SceneRenderer.h"

#include <glad/gl.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/SheetCell.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"

namespace game {

void SceneRenderer::prefetch() {
    // A missing picture is left to Backdrop::init, which reports it.
    if (engine::Resources::exists("textures/background.png"))
        textures.prefetch("textures/background.png");
}

bool SceneRenderer::init() {
    pictures.discover();
    uiDrawer.usePictures(&pictures);
    // Pictures are large: a block of 256 KB or more is mapped on its own and
    // given back when freed, so a decoded picture's memory leaves the process
    // once it is uploaded instead of staying in the heap for later.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    if (!backdrop.init(textures) || !uiDrawer.init(textures) || !quads.init() || !cubes.init() ||
        !particles.init())
        return false;
    // The background's decoded picture now lives in GL: give its memory back.
    malloc_trim(0);
    return true;
}

std::vector<std::function<void()>> SceneRenderer::loadingSteps() {
    std::vector<std::function<void()>> steps;
    // The pictures the interface shows, from every image of the canvas, so
    // that the home screen finds them ready.
    steps.push_back([this] {
        if (!lastCanvas) return;
        std::vector<engine::Image*> images;
        lastCanvas->getComponentsInChildren(images, true);
        std::vector<PictureSheets::Cell> cells;
        for (const engine::Image* image : images)
            if (int sheet = pictures.sheetOf(image->atlas); sheet > 0 && image->icon.empty())
                cells.push_back({sheet, image->cell});
        pictures.holdCells(cells);
    });
    for (const char* path : {"textures/platform.png", "textures/panel.png"})
        steps.push_back([this, path] { texture(path); });
    steps.push_back([this] {
        uiDrawer.preload("textures/icons.png");
        // The decoded pictures now live in GL: give their memory back.
        malloc_trim(0);
    });
    return steps;
}

void SceneRenderer::drawSprites(const SceneView& view) {
    std::vector<engine::SpriteRenderer*> sprites = engine::SpriteRenderer::activeUnder(*view.world);
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](auto* a, auto* b) { return a->order < b->order; });
    glm::mat4 viewProjection = view.camera->viewProjection();
    for (auto* sprite : sprites) {
        engine::Quad quad;
        quad.model =
            glm::scale(sprite->node()->localToWorldMatrix(), glm::vec3(sprite->size, 1.0f));
        // A picture of a sheet (a butterfly) is one the cubes showed: drawn
        // from their array, and not at all once the array no longer holds it.
        if (int sheet = pictures.sheetOf(sprite->texture); sheet > 0) {
            const glm::vec4 uv = sprite->uvRect;
            const int column =
                static_cast<int>(std::floor(uv.x * engine::SheetCell::Columns + 0.5f));
            const int rowFromTop =
                engine::SheetCell::Columns - 1 -
                static_cast<int>(std::floor(uv.y * engine::SheetCell::Columns + 0.5f));
            auto [layer, cell] =
                pictures.placeOf({sheet, rowFromTop * engine::SheetCell::Columns + column + 1});
            if (layer < 0) continue;
            quad.layers = pictures.array();
            quad.layer = layer;
            quad.uvRect = pictures.rectInArray(cell);
        } else {
            quad.texture = texture(sprite->texture);
            quad.uvRect = sprite->uvRect;
        }
        quad.bottomColour = quad.topColour = sprite->color;
        quads.draw(viewProjection, quad);
    }
}

void SceneRenderer::drawParticles(const SceneView& view) {
    std::vector<engine::ParticleSystem*> systems = engine::ParticleSystem::activeUnder(*view.world);
    particleList.clear();
    for (auto* system : systems) {
        for (auto& spark : system->liveSparks()) {
            // Sparks fade linearly with age: 0.5 into a life of 2 leaves 0.75 of the alpha.
            float fade = 1.0f - std::clamp(spark.age / spark.life, 0.0f, 1.0f);
            glm::vec4 colour = spark.colour;
            colour.a *= fade;
            particleList.push_back({spark.position, system->sizeOf(spark), colour});
        }
    }
    if (!particleList.empty()) particles.draw(*view.camera, particleList);
}

// Falling cubes show only once they are wholly below the ceiling: a cube is
// never seen cut by a line under the interface above, nor over it.
void SceneRenderer::hideAboveCeiling(const engine::Camera& camera, float ceiling) {
    const glm::mat4 viewProjection = camera.viewProjection();
    auto below = [&](const engine::CubeInstance& cube) {
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                  (corner & 4) ? 0.5f : -0.5f, 1.0f);
            const glm::vec4 clip = viewProjection * cube.model * local;
            if (clip.w <= 0 || (clip.y / clip.w) * 0.5f + 0.5f > ceiling) return false;
        }
        return true;
    };
    std::erase_if(cubeList, [&](const engine::CubeInstance& cube) { return !below(cube); });
}

void SceneRenderer::dimBesideColumn(const engine::UiDrawList& list, const GameColumn& column,
                                    glm::ivec2 drawablePixels) {
    const std::vector<const engine::UiDrawCommand*> dims = engine::fullCanvasFills(list);
    if (dims.empty()) return;
    // The whole window in canvas units, centred as the canvas is: the strips
    // left and right of the column.
    const float unit = list.canvasSize.x / static_cast<float>(column.size.x);
    engine::UiDrawList beside;
    beside.canvasSize = glm::vec2(drawablePixels) * unit;
    const float left = -beside.canvasSize.x * 0.5f, right = -left;
    const float columnLeft = left + column.origin.x * unit;
    const float columnRight = columnLeft + list.canvasSize.x;
    const float bottom = -beside.canvasSize.y * 0.5f, top = -bottom;
    for (const engine::UiDrawCommand* dim : dims)
        for (auto [from, to] : {std::pair{left, columnLeft}, std::pair{columnRight, right}}) {
            engine::UiDrawCommand strip = *dim;
            strip.clip.reset();
            strip.corners = {glm::vec2(from, bottom), glm::vec2(to, bottom), glm::vec2(to, top),
                             glm::vec2(from, top)};
            strip.localSize = glm::vec2(to - from, top - bottom);
            beside.commands.push_back(std::move(strip));
        }
    glViewport(0, 0, drawablePixels.x, drawablePixels.y);
    uiDrawer.draw(beside, {0, 0}, drawablePixels);
    const glm::ivec2 low(column.origin.x, drawablePixels.y - column.origin.y - column.size.y);
    glViewport(low.x, low.y, column.size.x, column.size.y);
}

void SceneRenderer::holdPictures(const SceneView& view, const engine::UiDrawList& list) {
    std::vector<PictureSheets::Cell> cells;
    for (const engine::CubeInstance& cube : cubeList)
        if (cube.sheet >= 1) cells.push_back({cube.sheet, cube.cell});
    // The hidden cubes' pictures too: the array is then made once, at the
    // level's start, and a tap that uncovers a new picture does not remake it
    // (reading every sheet again, tens of milliseconds) in the middle of play.
    if (view.collectPicturesAhead) view.collectPicturesAhead(cells);
    pictures.holdCubePictures(cells);
    for (engine::CubeInstance& cube : cubeList) {
        if (cube.sheet < 1) continue;
        auto [layer, cell] = pictures.placeOf({cube.sheet, cube.cell});
        cube.sheet = layer + 1;
        cube.cell = cell;
    }
    cells.clear();
    for (const engine::UiDrawCommand& c : list.commands)
        if (c.kind == engine::UiDrawKind::Image)
            if (int sheet = pictures.sheetOf(c.image.atlas); sheet > 0)
                cells.push_back({sheet, c.image.cell});
    pictures.holdCells(cells);
}

void SceneRenderer::draw(const SceneView& view, glm::ivec2 drawablePixels) {
    const GameColumn column =
        view.column.size.x > 0 ? view.column : GameColumn{{0, 0}, drawablePixels};
    lastCanvas = view.canvas;
    // What the frame shows first: it decides the pictures held.
    cubeList.clear();
    if (view.world && view.camera && view.collectCubes) view.collectCubes(cubeList);
    engine::UiDrawOptions options;
    options.measureText = [this](const std::vector<engine::TextRun>& runs, const std::string&) {
        return uiDrawer.measure(runs);
    };
    options.textScale = view.textScale;
    engine::UiDrawList list;
    if (view.canvas) list = engine::buildDrawList(*view.canvas, options);
    if (view.overlay) view.overlay(list);
    holdPictures(view, list);

    glClearColor(0.6f, 0.75f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, drawablePixels.x, drawablePixels.y);
    backdrop.draw(drawablePixels, column);
    // GL counts the viewport from the drawable's bottom-left corner.
    const glm::ivec2 low(column.origin.x, drawablePixels.y - column.origin.y - column.size.y);
    glViewport(low.x, low.y, column.size.x, column.size.y);
    if (view.world && view.camera) {
        drawSprites(view);
        if (!cubeList.empty()) {
            std::optional<float> ceiling = view.cubeCeiling ? view.cubeCeiling() : std::nullopt;
            if (ceiling) hideAboveCeiling(*view.camera, *ceiling);
            cubes.draw(*view.camera, pictures.array(), cubeList);
        }
        drawParticles(view);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    if (column.size.x < drawablePixels.x) dimBesideColumn(list, column, drawablePixels);
    if (!list.commands.empty() || view.canvas) uiDrawer.draw(list, low, column.size);
    uiDrawer.endFrame();
    glViewport(0, 0, drawablePixels.x, drawablePixels.y);
}

}  // namespace game
