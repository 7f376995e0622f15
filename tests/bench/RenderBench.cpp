#include <benchmark/benchmark.h>

#include <glad/gl.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "app/render/PictureSheets.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeRenderer.h"
#include "engine/render/TextureArray.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// A block of side x side x side cubes, turned and fitted to a portrait screen.
std::vector<CubeInstance> blockOfCubes(int side) {
    glm::mat4 pose = glm::rotate(glm::mat4(1.0f), glm::radians(-30.0f), glm::vec3(0, 1, 0));
    pose = glm::rotate(pose, glm::radians(-20.0f), glm::vec3(1, 0, 0));
    pose = glm::scale(pose, glm::vec3(7.0f / static_cast<float>(side)));
    std::vector<CubeInstance> cubes;
    for (int z = 0; z < side; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                CubeInstance cube;
                cube.model =
                    pose * glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z) - (side - 1) * 0.5f);
                cube.sheet = 1;
                cube.cell = 1 + (x + y * 3 + z * 7) % 64;
                cubes.push_back(cube);
            }
    return cubes;
}

// One frame of a block of cubes at 540 x 960, waited for with glFinish: 3 x 3 x 3
// large cubes drawn with the rounded mesh, 10 x 10 x 10 small ones with the plain box.
void BM_CubesFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Window::open({.width = 540, .height = 960, .vsync = false});
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    CubeRenderer renderer;
    renderer.init();
    Bitmap sheet(1024, 1024);
    sheet.fill({200, 80, 60, 255});
    TextureArray sheets = TextureArray::fromImages({sheet});
    Camera camera;
    camera.setScreenSize(window->drawableSize());
    auto cubes = blockOfCubes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        window->beginFrame();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.draw(camera, &sheets, cubes);
        glFinish();
    }
    state.counters["rounded_cubes"] = renderer.detailedLastDraw();
}
BENCHMARK(BM_CubesFrame)->Arg(3)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

// What a level's start pays for holding only the pictures it shows: its
// pictures read from their sheets and put into a fresh array, for 81 pictures
// from five sheets (the catalogue's largest level) and 30 from two.
void BM_LevelPictures(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Window::open({.width = 64, .height = 64, .vsync = false});
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    const int sheets = static_cast<int>(state.range(0)), count = static_cast<int>(state.range(1));
    std::vector<game::PictureSheets::Cell> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back({1 + i % sheets, 1 + (i * 7) % 64});
    game::PictureSheets pictures;
    pictures.discover();
    for (auto _ : state) {
        pictures.holdCubePictures(cells);
        glFinish();
        state.PauseTiming();
        if (!pictures.array()) {
            state.SkipWithError("no picture sheets");
            break;
        }
        pictures.holdCubePictures({});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelPictures)->Args({5, 81})->Args({2, 30})->Unit(benchmark::kMillisecond);

}  // namespace
