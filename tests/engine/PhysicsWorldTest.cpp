#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/VisibilityDirections.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using engine::BoxCollider;
using engine::Node;
using engine::PhysicsWorld;
using engine::RaycastHit;

namespace {

constexpr std::uint32_t CubeMask = 512;  // layer 9
constexpr float Far = 1000.0f;
const float Endless = std::numeric_limits<float>::infinity();

using enginetest::visibilityDirections;

class PhysicsWorldTest : public testing::Test {
protected:
    Node* cube(Node* parent, const glm::vec3& at, int layer = 9,
               const glm::vec3& size = glm::vec3(1)) {
        Node* n = parent->createChild("cube");
        n->setLocalPosition(at);
        n->layer = layer;
        n->addComponent<BoxCollider>(world, size);
        return n;
    }
    Node* cube(const glm::vec3& at, int layer = 9) { return cube(&root, at, layer); }

    // Casts with the grid and by brute force and checks that both agree.
    bool cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
              std::uint32_t mask, RaycastHit& hit) {
        RaycastHit slow;
        bool fast = world.raycast(origin, direction, maxDistance, mask, hit);
        bool brute = world.raycastBruteForce(origin, direction, maxDistance, mask, slow);
        EXPECT_EQ(fast, brute);
        if (fast && brute) {
            EXPECT_NEAR(hit.distance, slow.distance, 1e-4f);
        }
        return fast;
    }

    // Declared first so the nodes (and their colliders) go before it.
    PhysicsWorld world;
    Node root{"root"};
};

}  // namespace

TEST_F(PhysicsWorldTest, FindsTheNearestBoxWithinTheDistance) {
    cube({0, 0, 10});
    Node* nearest = cube({0, 0, 5});
    cube({0, 0, 15});
    cube({3, 0, 5});  // beside the ray

    RaycastHit hit;
    ASSERT_TRUE(cast({0, 0, 0}, {0, 0, 2}, Far, CubeMask, hit));
    EXPECT_EQ(hit.node, nearest);
    EXPECT_EQ(hit.collider, nearest->getComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.point, glm::vec3(0, 0, 4.5f)), 0.0f, 1e-4f);

    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, -1}, Far, CubeMask, hit));
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 1}, 4.4f, CubeMask, hit));
    EXPECT_TRUE(cast({0, 0, 0}, {0, 0, 1}, Endless, CubeMask, hit));
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 0}, Far, CubeMask, hit));
    EXPECT_FALSE(cast({0, 5, 0}, {0, 0, 1}, Far, CubeMask, hit));
}

TEST_F(PhysicsWorldTest, LayerMaskSelectsLayersAsTheyAreNow) {
    Node* other = cube({0, 0, 5}, 0);
    Node* far = cube({0, 0, 10}, 9);
    RaycastHit hit;
    ASSERT_TRUE(cast({0, 0, 0}, {0, 0, 1}, Far, CubeMask, hit));
    EXPECT_EQ(hit.node, far);
    ASSERT_TRUE(cast({0, 0, 0}, {0, 0, 1}, Far, 1u | CubeMask, hit));
    EXPECT_EQ(hit.node, other);
    EXPECT_FALSE(cast({0, 0, 0}, {0, 0, 1}, Far, 0, hit));
    // A layer change needs no pose change to count.
    other->layer = 9;
    ASSERT_TRUE(cast({0, 0, 0}, {0, 0, 1}, Far, CubeMask, hit));
    EXPECT_EQ(hit.node, other);
}

TEST_F(PhysicsWorldTest, BoxesHoldingTheOriginAreIgnored) {
    cube({0, 0, 0});
    Node* big = cube(&root, {0, 0, 0.2f}, 9, glm::vec3(3));  // also holds the origin
    Node* next = cube({0, 0, 4});
    RaycastHit hit;
    ASSERT_TRUE(cast({0, 0, 0.1f}, {0, 0, 1}, Far, CubeMask, hit));
    EXPECT_EQ(hit.node, next);
    EXPECT_NEAR(hit.distance, 3.4f, 1e-4f);
    // From outside, the big box is the first in the way.
    ASSERT_TRUE(cast({0, 0, -5}, {0, 0, 1}, Far, CubeMask, hit));
    EXPECT_EQ(hit.node, big);
}

TEST_F(PhysicsWorldTest, BoxesFollowTurnedAndScaledParentsAfterTheyMove) {
    Node* parent = root.createChild("shape");
    parent->setLocalPosition({0, 0, 0});
    parent->setLocalScale(2.0f);
    parent->setLocalEulerAngles({0, 45, 0});
    Node* box = cube(parent, {0, 0, 0});

    // Turned 45 degrees about y the box is a diamond |x| + |z| <= sqrt 2 in the
    // xz plane: a ray at z = 1.2 passes the square box but hits the diamond.
    RaycastHit hit;
    ASSERT_TRUE(cast({-10, 0, 1.2f}, {1, 0, 0}, Far, CubeMask, hit));
    EXPECT_EQ(hit.node, box);
    EXPECT_NEAR(hit.distance, 10.0f - (std::sqrt(2.0f) - 1.2f), 1e-3f);

    parent->setLocalEulerAngles({0, 0, 0});
    EXPECT_FALSE(cast({-10, 0, 1.2f}, {1, 0, 0}, Far, CubeMask, hit));
    ASSERT_TRUE(cast({-10, 0, 0.9f}, {1, 0, 0}, Far, CubeMask, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);

    // A non-cubic collider size stretches the box in the node's own axes.
    box->getComponent<BoxCollider>()->setSize({3, 1, 1});
    ASSERT_TRUE(cast({-10, 0, 0.9f}, {1, 0, 0}, Far, CubeMask, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
    parent->setPosition({0, 5, 0});
    EXPECT_FALSE(cast({-10, 0, 0.9f}, {1, 0, 0}, Far, CubeMask, hit));
}

TEST_F(PhysicsWorldTest, CollidersTakePartOnlyWhileEnabled) {
    Node* box = cube({0, 0, 5});
    RaycastHit hit;
    auto blocked = [&] { return cast({0, 0, 0}, {0, 0, 1}, Far, CubeMask, hit); };
    ASSERT_TRUE(blocked());
    box->setActive(false);
    EXPECT_FALSE(blocked());
    EXPECT_EQ(world.colliderCount(), 0);
    box->setActive(true);
    EXPECT_TRUE(blocked());
    box->removeComponent(box->getComponent<BoxCollider>());
    EXPECT_FALSE(blocked());

    Node* second = cube({0, 0, 5});
    EXPECT_TRUE(blocked());
    root.destroyChild(second);
    EXPECT_FALSE(blocked());
    EXPECT_EQ(world.colliderCount(), 0);

    // A collider that outlives its world lets go of it.
    auto shortLived = std::make_unique<PhysicsWorld>();
    Node* orphan = root.createChild("orphan");
    auto* collider = orphan->addComponent<BoxCollider>(*shortLived);
    shortLived.reset();
    EXPECT_EQ(collider->world(), nullptr);
    root.destroyChild(orphan);
}

// Rays along the seams of touching cubes and through their shared edges and
// corners must hit, however the shape is turned.
TEST_F(PhysicsWorldTest, RaysAlongSeamsEdgesAndCornersOfTouchingCubesHit) {
    struct Ray {
        glm::vec3 origin, direction;
        float distance;
    };
    const float s3 = std::sqrt(3.0f);
    const Ray rays[] = {
        {{0.5f, -5, 0}, {0, 1, 0}, 4.5f},     // seam between two columns
        {{0.5f, 0.5f, -5}, {0, 0, 1}, 4.5f},  // edge where four cubes meet
        {{0.5f, -5, 0.5f}, {0, 1, 0}, 4.5f},  // shared top edge, grazing
        {{-5, 0.5f, 0}, {1, 0, 0}, 4.5f},     // seam between two rows
        {glm::vec3(0.5f) + 5.0f * glm::vec3(1) / s3, -glm::vec3(1), 5.0f},  // corner
        {{0.5f, 0.5f, 5}, {0, 0, -1}, 4.5f},                  // edge from the other side
        {{0.5f, -4.5f, -4}, {0, 1, 1}, 4 * std::sqrt(2.0f)},  // seam, slanted
    };
    const glm::vec3 turns[] = {{0, 0, 0}, {30, 45, 10}, {-17.649f, -47.905f, 18.552f}, {90, 0, 0}};
    for (const glm::vec3& turn : turns) {
        Node* shape = root.createChild("shape");
        shape->setLocalEulerAngles(turn);
        shape->setLocalPosition({0.37f, -1.3f, 2.1f});
        // A 2 x 2 layer of cubes in the shape's xy plane.
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y)
                cube(shape, glm::vec3(x, y, 0));
        for (const Ray& ray : rays) {
            SCOPED_TRACE(testing::Message()
                         << "turn " << turn.x << "," << turn.y << "," << turn.z << " ray from "
                         << ray.origin.x << "," << ray.origin.y << "," << ray.origin.z);
            glm::vec3 origin = shape->transformPoint(ray.origin);
            glm::vec3 direction = shape->transformDirection(glm::normalize(ray.direction));
            RaycastHit hit;
            ASSERT_TRUE(cast(origin, direction, Far, CubeMask, hit));
            EXPECT_NEAR(hit.distance, ray.distance, 1e-3f);
        }
        root.destroyChild(shape);
    }
}

// Many rays lying in the seam planes between columns of a turned 5 x 5 layer,
// and along the edges where four cubes meet: rounding must never let one through.
TEST_F(PhysicsWorldTest, RaysInSeamPlanesNeverSlipThroughTheCracks) {
    engine::Random random(7);
    for (int turn = 0; turn < 8; ++turn) {
        Node* shape = root.createChild("shape");
        shape->setLocalEulerAngles(
            {random.range(0.0f, 360.0f), random.range(0.0f, 360.0f), random.range(0.0f, 360.0f)});
        shape->setLocalPosition({random.range(-3.0f, 3.0f), random.range(-3.0f, 3.0f), 0});
        for (int x = -2; x <= 2; ++x)
            for (int y = -2; y <= 2; ++y)
                cube(shape, glm::vec3(x, y, 0));
        int misses = 0;
        for (int i = 0; i < 300; ++i) {
            float seam = float(random.range(-2, 2)) + 0.5f;
            glm::vec3 inPlane(seam, random.range(-1.4f, 1.4f), -5);
            glm::vec3 tilted = glm::normalize(glm::vec3(0, random.range(-0.2f, 0.2f), 1));
            glm::vec3 onEdge(seam, float(random.range(-2, 2)) + 0.5f, -5);
            RaycastHit hit;
            misses += !cast(shape->transformPoint(inPlane), shape->transformDirection(tilted), Far,
                            CubeMask, hit);
            misses += !cast(shape->transformPoint(onEdge), shape->transformDirection({0, 0, 1}),
                            Far, CubeMask, hit);
        }
        EXPECT_EQ(misses, 0) << "turn " << turn;
        root.destroyChild(shape);
    }
}

// A solid 3 x 3 x 3 block: every visibility ray from the middle cube hits a
// neighbour; from a face cube, the way straight out is free.
TEST_F(PhysicsWorldTest, MiddleOfASolidBlockIsHiddenInEveryDirection) {
    const glm::vec3 turns[] = {{0, 0, 0}, {-17.649f, -47.905f, 18.552f}, {45, 45, 0}};
    for (const glm::vec3& turn : turns) {
        SCOPED_TRACE(testing::Message() << "turn " << turn.x << "," << turn.y << "," << turn.z);
        Node* shape = root.createChild("shape");
        shape->setLocalEulerAngles(turn);
        Node* middle = nullptr;
        Node* face = nullptr;
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                for (int z = -1; z <= 1; ++z) {
                    Node* n = cube(shape, glm::vec3(x, y, z));
                    if (x == 0 && y == 0 && z == 0) middle = n;
                    if (x == 1 && y == 0 && z == 0) face = n;
                }
        int hits = 0;
        for (const glm::vec3& d : visibilityDirections()) {
            glm::vec3 origin = middle->position() + 0.1f * d;
            RaycastHit hit;
            if (cast(origin, d, Far, CubeMask, hit)) {
                ++hits;
                EXPECT_NE(hit.node, middle);
            }
        }
        EXPECT_EQ(hits, 312);

        // Straight out of the face cube (its local +x), nothing is in the way.
        glm::vec3 out = shape->transformDirection({1, 0, 0});
        RaycastHit hit;
        EXPECT_FALSE(cast(face->position() + 0.1f * out, out, Far, CubeMask, hit));
        EXPECT_TRUE(cast(face->position() - 0.1f * out, -out, Far, CubeMask, hit));
        EXPECT_EQ(hit.node, middle);
        root.destroyChild(shape);
    }
}

// The grid gives the brute-force answer on random rays: against a cluster of
// turned, scaled and overlapping boxes, and against a lattice shape with holes
// cast along its own axes and diagonals.
TEST_F(PhysicsWorldTest, GridAgreesWithBruteForceOnRandomRays) {
    engine::Random random(20240611);
    auto v3 = [&](float lo, float hi) {
        return glm::vec3(random.range(lo, hi), random.range(lo, hi), random.range(lo, hi));
    };

    Node* cluster = root.createChild("cluster");
    cluster->setLocalEulerAngles({23, 71, -12});
    for (int i = 0; i < 150; ++i) {
        Node* n = cube(cluster, v3(-5, 5), random.range(0, 2) ? 9 : 3, v3(0.3f, 2.0f));
        n->setLocalEulerAngles(v3(0, 360));
    }
    Node* other = root.createChild("other");
    other->setLocalScale({1, 2, 0.5f});
    for (int i = 0; i < 30; ++i)
        cube(other, v3(-8, 8));

    Node* lattice = root.createChild("lattice");
    lattice->setLocalPosition({20, 0, 0});
    lattice->setLocalEulerAngles({-17.649f, -47.905f, 18.552f});
    std::vector<Node*> latticeCubes;
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            for (int z = -3; z <= 3; ++z)
                if (random.range(0, 4) != 0)
                    latticeCubes.push_back(cube(lattice, glm::vec3(x, y, z)));

    int hits = 0, rays = 0;
    for (int i = 0; i < 3000; ++i, ++rays) {
        glm::vec3 origin = v3(-12, 12);
        glm::vec3 direction = v3(-1, 1);
        float maxDistance = random.range(0, 3) == 0 ? random.range(1.0f, 10.0f) : Far;
        std::uint32_t mask = random.range(0, 3) == 0 ? (1u << 3) | CubeMask : CubeMask;
        RaycastHit hit;
        hits += cast(origin, direction, maxDistance, mask, hit);
    }
    const std::vector<glm::vec3> directions = visibilityDirections();
    for (int i = 0; i < 3000; ++i, ++rays) {
        Node* from = latticeCubes[random.range(0, int(latticeCubes.size()))];
        glm::vec3 d = directions[random.range(0, int(directions.size()))];
        RaycastHit hit;
        hits += cast(from->position() + 0.1f * d, d, Far, CubeMask, hit);
    }
    // Both kinds of outcome were exercised.
    EXPECT_GT(hits, rays / 5);
    EXPECT_LT(hits, rays * 4 / 5);
}

// Between casts cubes move, change parent, switch off and on, are made and
// destroyed, and the whole lattice turns: each cast still gives the brute-force
// answer, whether the moved boxes wait loose or the grids are built again.
TEST_F(PhysicsWorldTest, CastsAgreeWithBruteForceWhileBoxesMoveBetweenThem) {
    engine::Random random(7);
    auto v3 = [&](float lo, float hi) {
        return glm::vec3(random.range(lo, hi), random.range(lo, hi), random.range(lo, hi));
    };
    Node* lattice = root.createChild("lattice");
    lattice->setLocalEulerAngles({-17.649f, -47.905f, 18.552f});
    Node* tray = root.createChild("tray");
    tray->setLocalPosition({0, -6, 0});
    std::vector<Node*> cubes;
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            for (int z = -3; z <= 3; ++z)
                cubes.push_back(cube(lattice, glm::vec3(x, y, z)));
    const std::vector<glm::vec3> directions = visibilityDirections();
    int rebuildsBefore = world.rebuilds();
    for (int round = 0; round < 200; ++round) {
        int edits = random.range(0, 3) == 0 ? 30 : random.range(1, 4);
        for (int e = 0; e < edits; ++e) {
            Node* n = cubes[random.range(0, int(cubes.size()))];
            switch (random.range(0, 6)) {
                case 0:
                    n->setLocalPosition(n->localPosition() + v3(-0.4f, 0.4f));
                    break;
                case 1:
                    n->setParent(n->parent() == tray ? lattice : tray, true);
                    break;
                case 2:
                    n->setActive(!n->activeSelf());
                    break;
                case 3:
                    n->setLocalScale(random.range(0.2f, 1.2f));
                    break;
                case 4:
                    cubes.push_back(cube(tray, v3(-4, 4)));
                    break;
                default:
                    if (cubes.size() > 100) {
                        n->parent()->destroyChild(n);
                        cubes.erase(std::find(cubes.begin(), cubes.end(), n));
                    }
            }
        }
        if (round % 50 == 49) lattice->setLocalEulerAngles(v3(0, 360));
        for (int i = 0; i < 20; ++i) {
            Node* from = cubes[random.range(0, int(cubes.size()))];
            glm::vec3 d = directions[random.range(0, int(directions.size()))];
            RaycastHit hit;
            cast(from->position() + 0.1f * d, d, Far, CubeMask, hit);
            cast(v3(-10, 10), v3(-1, 1), Far, CubeMask, hit);
        }
    }
    // Both ways were taken: moved boxes waited loose, and the grids were built again.
    EXPECT_GT(world.rebuilds() - rebuildsBefore, 10);
    EXPECT_LT(world.rebuilds() - rebuildsBefore, 150);
}
