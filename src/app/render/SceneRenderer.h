#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameColumn.h"
#include "app/render/Backdrop.h"
#include "app/render/PictureSheets.h"
#include "app/render/TextureCache.h"
#include "app/render/UiDrawer.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/TextureArray.h"

namespace engine {
class Node;
}

namespace game {

// What one frame shows: the 3D world seen by the camera, the cubes the game
// lists, and the interface canvas on top.
struct SceneView {
    engine::Node* world = nullptr;
    engine::Node* canvas = nullptr;
    const engine::Camera* camera = nullptr;
    std::function<void(std::vector<engine::CubeInstance>&)> collectCubes;
    // Pictures to hold besides those of the cubes drawn (sheet, cell): those of
    // the cubes hidden inside the shape, which a tap can uncover at any frame.
    std::function<void(std::vector<PictureSheets::Cell>&)> collectPicturesAhead;
    // When it gives a height (viewport units, y up), cubes are drawn only below
    // it: the drop-in comes from behind the interface at the top.
    std::function<std::optional<float>()> cubeCeiling;
    // Drawn last, above the interface (the test ad's full-screen overlay).
    std::function<void(engine::UiDrawList&)> overlay;
    // Where in the drawable the game is drawn; empty: all of it.
    GameColumn column;
    // Every interface text drawn this much larger (the player's larger text).
    float textScale = 1.0f;
};

// Draws a frame: background over the whole drawable, then inside the game
// column world sprites (the platform), cubes, particle bursts and the interface.
class SceneRenderer {
public:
    // Starts decoding the background (the first frame's picture) on a worker
    // thread; needs no GL, so it can run while the window opens.
    void prefetch();
    // The GL programs and the background: enough to draw the loading screen.
    bool init();
    // The rest of the art, one piece a step (the interface's pictures,
    // interface atlases, world sprites), for the loading screen to run one
    // step a frame. The cubes' pictures are read when a level shows them.
    std::vector<std::function<void()>> loadingSteps();
    void draw(const SceneView& view, glm::ivec2 drawablePixels);
    UiDrawer& ui() { return uiDrawer; }
    const PictureSheets& pictureSheets() const { return pictures; }

private:
    const engine::Texture* texture(const std::string& path) { return textures.get(path); }
    void drawSprites(const SceneView& view);
    void drawParticles(const SceneView& view);
    void hideAboveCeiling(const engine::Camera& camera, float ceiling);
    // The background beside a narrow column gets the dimming of the pop-ups
    // open in it, so a pop-up dims the whole window.
    void dimBesideColumn(const engine::UiDrawList& list, const GameColumn& column,
                         glm::ivec2 drawablePixels);
    // Holds the pictures this frame shows (the cubes', the interface's) and
    // those the view asks to have ahead, and points the cubes at their places
    // in the array.
    void holdPictures(const SceneView& view, const engine::UiDrawList& list);

    // Every texture by path, for the world's sprites, the backdrop and the
    // interface alike; destroyed after them.
    TextureCache textures;
    Backdrop backdrop;
    UiDrawer uiDrawer;
    engine::QuadRenderer quads;
    engine::CubeRenderer cubes;
    engine::ParticleRenderer particles;
    PictureSheets pictures;
    // The canvas of the last frame drawn: the loading reads the interface's
    // pictures from it, shown or not yet.
    const engine::Node* lastCanvas = nullptr;
    std::vector<engine::CubeInstance> cubeList;
    std::vector<engine::Particle> particleList;
};

}  // namespace game
