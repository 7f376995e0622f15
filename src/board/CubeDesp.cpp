#include "board/CubeDesp.h"

#include "engine/core/Node.h"

namespace game {

namespace {
const glm::vec4 Green{0, 1, 0, 1};
}

CubeDesp::CubeDesp(Animator* animator, RayCaster* physics) : animator(animator), physics(physics) {}

std::unique_ptr<engine::Node> CubeDesp::makeCubeNode(Animator* animator, RayCaster* physics) {
    auto cube = std::make_unique<engine::Node>("cube");
    cube->layer = CubeLayer;
    cube->addComponent<CubeDesp>(animator, physics);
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
    // Green to the normal tint and back in 0.8 s each, again and again.
    auto colourStep = [this, &mat](float at, glm::vec4 from, glm::vec4 to) {
        TweenStep step;
        step.at = at;
        step.duration = 0.8f;
        step.ease = Ease::Linear;
        step.target = &mat;
        step.apply = [&mat, from, to](float t) { mat.color = glm::mix(from, to, t); };
        return step;
    };
    TweenSequence pulse;
    pulse.id = selectAniId();
    pulse.steps.push_back(colourStep(0.0f, Green, lightColor));
    pulse.steps.push_back(colourStep(0.8f, lightColor, Green));
    pulse.onComplete = [this, &mat] { selectAni(mat); };
    animator->play(std::move(pulse));
}

void CubeDesp::SetUnselect() {
    animator->kill(selectAniId());
    material.color = lightColor;
}

bool CubeDesp::Visible() const {
    // 24 azimuths by 13 polar angles; the first ray that escapes the shape wins.
    glm::vec3 centre = node()->position();
    for (int a = 0; a < 360; a += 15) {
        float az = glm::radians(static_cast<float>(a));
        for (int p = 0; p <= 180; p += 15) {
            float polar = glm::radians(static_cast<float>(p));
            glm::vec3 d =
                glm::normalize(glm::vec3(cos(az) * sin(polar), sin(az) * sin(polar), cos(polar)));
            RayHit hit;
            if (!physics->raycast(centre + 0.1f * d, d, 1000.0f, CubeLayerMask, hit)) return true;
        }
    }
    return false;
}

void CubeDesp::Destroy(engine::Node* newParent) {
    if (newParent) node()->setParent(newParent, true);
    node()->setPosition({-9999, 0, 0});
    node()->setLocalScale(1.0f);
    isAjusting = false;
    isFlying = false;
    isMerging = false;
    cubeType = -1;
    // The pool hands parked cubes out again, so nothing of this level may keep
    // running on them: no pulse, no flight, no tint.
    animator->kill(selectAniId());
    animator->killTarget(node());
    animator->killTarget(&material);
    material.color = lightColor;
    isUsing = false;
}

}  // namespace game
