#include "board/CubeDesp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "board/NeighbourCells.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

namespace game {

namespace {

const glm::vec4 Green{0, 1, 0, 1};

// The visibility test's rays: 24 azimuths by 13 polar angles, 15 degrees apart,
// worked out once.
constexpr int Azimuths = 24;
constexpr int Polars = 13;
using RayDirections = std::array<glm::vec3, Azimuths * Polars>;

RayDirections makeRayDirections() {
    RayDirections directions;
    size_t next = 0;
    for (int a = 0; a < 360; a += 15) {
        float az = glm::radians(static_cast<float>(a));
        for (int p = 0; p <= 180; p += 15) {
            float polar = glm::radians(static_cast<float>(p));
            directions[next++] = glm::normalize(glm::vec3(CubeDesp::cos(az) * CubeDesp::sin(polar),
                                                          CubeDesp::sin(az) * CubeDesp::sin(polar),
                                                          CubeDesp::cos(polar)));
        }
    }
    return directions;
}

const RayDirections& rayDirections() {
    static const RayDirections directions = makeRayDirections();
    return directions;
}

// The test's ray nearest to a direction: azimuth and polar angle rounded to
// the 15 degree steps the rays are made at.
size_t nearestRay(const glm::vec3& direction) {
    float length = glm::length(direction);
    if (!(length > 1e-6f)) return 0;
    glm::vec3 d = direction / length;
    float polar = std::acos(std::clamp(d.z, -1.0f, 1.0f));
    float azimuth = std::atan2(d.y, d.x);
    if (azimuth < 0) azimuth += glm::two_pi<float>();
    int p = std::clamp(static_cast<int>(std::lround(glm::degrees(polar) / 15.0f)), 0, Polars - 1);
    int a = static_cast<int>(std::lround(glm::degrees(azimuth) / 15.0f)) % Azimuths;
    return static_cast<size_t>(a * Polars + p);
}

}  // namespace

CubeDesp::CubeDesp(engine::TweenManager* tweens, engine::PhysicsWorld* physics)
    : tweens(tweens), physics(physics) {}

std::unique_ptr<engine::Node> CubeDesp::makeCubeNode(engine::TweenManager* tweens,
                                                     engine::PhysicsWorld* physics) {
    auto cube = std::make_unique<engine::Node>("cube");
    cube->layer = CubeLayer;
    if (physics) cube->addComponent<engine::BoxCollider>(*physics);
    cube->addComponent<CubeDesp>(tweens, physics);
    return cube;
}

void CubeDesp::SetData(const glm::vec3& pos, int cell, int sheet, const CubeMaterial* mat) {
    posInMap = pos;
    node()->setLocalRotation(glm::quat(1, 0, 0, 0));
    posInTexture = cell;
    textureId = sheet;
    // Each cube tints and offsets its own copy of the sheet's material.
    material = mat ? *mat : CubeMaterial{};
    cubeType = posInTexture * 1000000 + textureId;
    material.mainTexOffset = getTextureOffset(posInTexture);
    isButterfly = isButterflyPicture(textureId, posInTexture);
}

glm::vec2 CubeDesp::getTextureOffset(int number) {
    // Cells count from 1, row by row from the top-left; texture v grows upward.
    int k = number - 1;
    return {static_cast<float>(k % 8) * 0.125f, static_cast<float>(7 - k / 8) * 0.125f};
}

std::string CubeDesp::selectAniId() const {
    return "select ani" + std::to_string(node()->instanceId());
}

void CubeDesp::SetSelect() {
    material.color = Green;
    selectAni(material);
}

void CubeDesp::selectAni(CubeMaterial& mat) {
    // Green to the normal tint and back in 0.8 s each, again until unselected.
    if (!tweens) return;
    std::string id = selectAniId();
    CubeMaterial* m = &mat;
    auto setColor = [m](glm::vec4 c) { m->color = c; };
    auto& pulse = tweens->sequence().setId(id).setTarget(node());
    pulse.append(tweens->fromTo<glm::vec4>(setColor, Green, lightColor, 0.8f)
                     .setEase(engine::EaseType::Linear)
                     .setId(id));
    pulse.append(tweens->fromTo<glm::vec4>(setColor, lightColor, Green, 0.8f)
                     .setEase(engine::EaseType::Linear)
                     .setId(id));
    pulse.onComplete([this, m] { selectAni(*m); });
}

void CubeDesp::SetUnselect() {
    if (tweens) tweens->killById(selectAniId());
    material.color = lightColor;
}

bool CubeDesp::Visible() const {
    // A cube closed in on all 26 sides needs no ray cast: each would hit a neighbour.
    if (!physics) return true;
    if (NeighbourCells::enclosed(*node(), physics)) return false;
    // Any one ray escaping answers, whichever it is: the ray nearest to
    // straight out from the shape's middle goes first, as it escapes most often.
    glm::vec3 centre = node()->position();
    const RayDirections& directions = rayDirections();
    const engine::Node* shape = node()->parent();
    size_t first = shape ? nearestRay(centre - shape->position()) : 0;
    auto escapes = [&](const glm::vec3& d) {
        engine::RaycastHit hit;
        return !physics->raycast(centre + 0.1f * d, d, 1000.0f, CubeLayerMask, hit);
    };
    if (escapes(directions[first])) return true;
    for (size_t i = 0; i < directions.size(); ++i)
        if (i != first && escapes(directions[i])) return true;
    return false;
}

bool CubeDesp::VisibleByRays() const {
    // The first ray that escapes the shape wins.
    if (!physics) return true;
    glm::vec3 centre = node()->position();
    for (const glm::vec3& d : rayDirections()) {
        engine::RaycastHit hit;
        if (!physics->raycast(centre + 0.1f * d, d, 1000.0f, CubeLayerMask, hit)) return true;
    }
    return false;
}

void CubeDesp::Destroy(engine::Node* newParent) {
    if (newParent) node()->setParent(newParent, true);
    park();
    // The pool hands parked cubes out again, so nothing of this level may keep
    // running on them: no pulse, no flight, no tint.
    if (tweens) {
        tweens->killById(selectAniId());
        tweens->killByTarget(node());
    }
    material.color = lightColor;
    isUsing = false;
}

void CubeDesp::DestroyAll(const std::vector<CubeDesp*>& cubes, engine::Node* newParent) {
    std::vector<engine::Node*> nodes;
    nodes.reserve(cubes.size());
    for (CubeDesp* cube : cubes)
        nodes.push_back(cube->node());
    if (newParent) engine::Node::setParentOfAll(nodes, newParent, true);
    for (CubeDesp* cube : cubes)
        cube->park();
    // The selection pulse is a sequence on the cube's node, so killing by
    // target stops it too; kills that complete nothing run no callback, so
    // doing them all after the parking changes nothing.
    std::vector<const void*> targets(nodes.begin(), nodes.end());
    engine::TweenManager* shared = cubes.empty() ? nullptr : cubes.front()->tweens;
    if (shared) shared->killByTargets(targets);
    for (CubeDesp* cube : cubes) {
        if (cube->tweens && cube->tweens != shared) cube->tweens->killByTarget(cube->node());
        cube->material.color = cube->lightColor;
        cube->isUsing = false;
    }
}

void CubeDesp::park() {
    node()->setPosition({-9999, 0, 0});
    node()->setLocalScale(1.0f);
    isAjusting = false;
    isFlying = false;
    isMerging = false;
    cubeType = -1;
}

}  // namespace game
