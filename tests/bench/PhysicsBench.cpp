#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "board/CubeDesp.h"
#include "engine/VisibilityDirections.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using engine::BoxCollider;
using engine::Node;
using engine::PhysicsWorld;
using engine::RaycastHit;

namespace {

constexpr std::uint32_t CubeMask = 512;
const glm::vec3 Tilt(-17.649f, -47.905f, 18.552f);

using enginetest::visibilityDirections;

// A 10 x 10 x 10 block of unit cubes on half-integer cells. With turnedParent
// the cubes sit square under a tilted parent, as the board's shape does;
// otherwise each cube carries the tilt itself under an unturned root, which
// puts the same boxes in the world but leaves the grid on the world's axes.
struct Block {
    PhysicsWorld world;
    Node root{"root"};
    Node* shape = nullptr;
    std::vector<Node*> cubes;

    explicit Block(bool turnedParent = true, int parked = 0) {
        // The cube pool parks spare cubes, still active, in one pile far away.
        Node* pool = root.createChild("pool");
        for (int i = 0; i < parked; ++i) {
            Node* cube = pool->createChild("parked");
            cube->setPosition({-9999, 0, 0});
            cube->layer = 9;
            cube->addComponent<BoxCollider>(world);
        }
        shape = root.createChild("shape");
        if (turnedParent) shape->setLocalEulerAngles(Tilt);
        glm::quat tilt = Node::quatFromEuler(Tilt);
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                for (int z = 0; z < 10; ++z) {
                    Node* cube = shape->createChild("cube");
                    glm::vec3 cell = glm::vec3(x, y, z) - glm::vec3(4.5f);
                    if (turnedParent) {
                        cube->setLocalPosition(cell);
                    } else {
                        cube->setLocalPosition(tilt * cell);
                        cube->setLocalRotation(tilt);
                    }
                    cube->layer = 9;
                    cube->addComponent<BoxCollider>(world);
                    cubes.push_back(cube);
                }
        world.refresh();
    }

    // The board's visibility test for every cube: true at the first free ray.
    template <typename Cast>
    int visibleCount(Cast cast, std::int64_t& rays) {
        static const std::vector<glm::vec3> directions = visibilityDirections();
        int visible = 0;
        for (Node* cube : cubes) {
            glm::vec3 centre = cube->position();
            for (const glm::vec3& d : directions) {
                RaycastHit hit;
                ++rays;
                if (!cast(centre + 0.1f * d, d, hit)) {
                    ++visible;
                    break;
                }
            }
        }
        return visible;
    }
};

void runVisibility(benchmark::State& state, bool turnedParent, bool bruteForce, int parked = 0) {
    Block block(turnedParent, parked);
    std::int64_t rays = 0;
    int visible = 0;
    for (auto _ : state) {
        visible = block.visibleCount(
            [&](const glm::vec3& o, const glm::vec3& d, RaycastHit& hit) {
                return bruteForce ? block.world.raycastBruteForce(o, d, 1000.0f, CubeMask, hit)
                                  : block.world.raycast(o, d, 1000.0f, CubeMask, hit);
            },
            rays);
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
    state.counters["rays"] = benchmark::Counter(double(rays), benchmark::Counter::kIsRate);
}

// 488 cubes of the block's skin are visible; the 512 inside cast all 312 rays.
void BM_VisibilityAllCubesGrid(benchmark::State& state) {
    runVisibility(state, true, false);
}
BENCHMARK(BM_VisibilityAllCubesGrid)->Unit(benchmark::kMillisecond);

void BM_VisibilityAllCubesBruteForce(benchmark::State& state) {
    runVisibility(state, true, true);
}
BENCHMARK(BM_VisibilityAllCubesBruteForce)->Unit(benchmark::kMillisecond);

// The same boxes with the grid on the world's axes: each turned cube's bounds
// spill over several cells.
void BM_VisibilityAllCubesGridWorldAxes(benchmark::State& state) {
    runVisibility(state, false, false);
}
BENCHMARK(BM_VisibilityAllCubesGridWorldAxes)->Unit(benchmark::kMillisecond);

// With 1000 more cubes parked in the pool's pile: the pile has a grid of its
// own and costs the shape's rays nothing.
void BM_VisibilityAllCubesGridWithParkedPool(benchmark::State& state) {
    runVisibility(state, true, false, 1000);
}
BENCHMARK(BM_VisibilityAllCubesGridWithParkedPool)->Unit(benchmark::kMillisecond);

// The board's own visibility test, CubeDesp::Visible (a cube closed in on all
// 26 sides answers at once; the others cast their rays through the grids),
// on every cube of a 10 x 10 x 10 block of picture cubes; against the same
// 312 rays cast by brute force, box after box.
void runCubeVisibility(benchmark::State& state, bool bruteForce) {
    PhysicsWorld world;
    Node root("root");
    Node* shape = root.createChild("shape");
    shape->setLocalEulerAngles(Tilt);
    std::vector<game::CubeDesp*> cubes;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z) {
                Node* node = shape->adopt(game::CubeDesp::makeCubeNode(nullptr, &world));
                node->setLocalPosition(glm::vec3(x, y, z) - glm::vec3(4.5f));
                cubes.push_back(node->getComponent<game::CubeDesp>());
            }
    world.refresh();
    static const std::vector<glm::vec3> directions = visibilityDirections();
    int visible = 0;
    for (auto _ : state) {
        visible = 0;
        for (game::CubeDesp* cube : cubes) {
            if (!bruteForce) {
                visible += cube->Visible();
                continue;
            }
            glm::vec3 centre = cube->node()->position();
            for (const glm::vec3& d : directions) {
                RaycastHit hit;
                if (!world.raycastBruteForce(centre + 0.1f * d, d, 1000.0f, CubeMask, hit)) {
                    ++visible;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
}

void BM_CubeVisibleAllCubes(benchmark::State& state) {
    runCubeVisibility(state, false);
}
BENCHMARK(BM_CubeVisibleAllCubes)->Unit(benchmark::kMillisecond);

void BM_CubeVisibleAllCubesBruteForce(benchmark::State& state) {
    runCubeVisibility(state, true);
}
BENCHMARK(BM_CubeVisibleAllCubesBruteForce)->Unit(benchmark::kMillisecond)->Iterations(2);

// The shape turned by a drag: the next cast rebuilds the boxes and the grid.
void BM_RebuildAfterRotation(benchmark::State& state) {
    Block block;
    float angle = 0;
    for (auto _ : state) {
        angle += 1.0f;
        block.shape->setLocalEulerAngles(Tilt + glm::vec3(0, angle, 0));
        block.world.refresh();
    }
    state.counters["cells"] = block.world.cellCount();
}
BENCHMARK(BM_RebuildAfterRotation)->Unit(benchmark::kMicrosecond);

}  // namespace
