#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "board/CubeMaterial.h"
#include "engine/core/Component.h"

namespace engine {
class Node;
class PhysicsWorld;
class TweenManager;
}  // namespace engine

namespace game {

// Cubes sit on physics layer 9; rays that look for cubes use this mask.
constexpr int CubeLayer = 9;
constexpr int CubeLayerMask = 1 << CubeLayer;

// One small picture cube of the shape. The renderer draws it from textureId
// (the sheet), posInTexture (the cell), material.color and the node's world
// matrix. Cubes come from the pool, are dressed by SetData and parked again
// by Destroy.
class CubeDesp : public engine::Component {
public:
    CubeDesp(engine::TweenManager* tweens, engine::PhysicsWorld* physics);

    // A fresh cube node: layer 9, a unit box collider (with a world) and a cube.
    static std::unique_ptr<engine::Node> makeCubeNode(engine::TweenManager* tweens,
                                                      engine::PhysicsWorld* physics);

    int cubeType = -1;
    bool isFlying = false;
    bool isMerging = false;
    bool isAjusting = false;
    bool isUsing = false;
    int posInTexture = 0;
    int textureId = 0;
    glm::vec3 posInMap{0};
    bool isButterfly = false;
    glm::vec4 lightColor{1, 1, 1, 1};

    // The cube's own material instance.
    CubeMaterial material;

    void SetData(const glm::vec3& pos, int posInTexture, int textureId, const CubeMaterial* mat);
    static glm::vec2 getTextureOffset(int number);
    void SetSelect();
    void selectAni(CubeMaterial& mat);
    void SetUnselect();
    // Whether any of the test's 312 rays from the cube's centre escapes every cube.
    bool Visible() const;
    // The same answer from the rays alone, for tests and benchmarks.
    bool VisibleByRays() const;
    void Destroy(engine::Node* newParent);
    // Destroy for many cubes at once (a level's whole shape): one pass over
    // the old parent's children and one look-up of the tweens on the cubes.
    static void DestroyAll(const std::vector<CubeDesp*>& cubes, engine::Node* newParent);
    // Id of the selection pulse: "select ani" + instance id.
    std::string selectAniId() const;

    static float cos(float radians) { return std::cos(radians); }
    static float sin(float radians) { return std::sin(radians); }

    static bool isButterflyPicture(int textureId, int posInTexture) {
        return textureId == 5 && posInTexture >= 45 && posInTexture <= 54;
    }

private:
    // What Destroy does to the cube once it is under its new parent, but its tweens.
    void park();

    engine::TweenManager* tweens;
    engine::PhysicsWorld* physics;
};

}  // namespace game
