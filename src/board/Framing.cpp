#include "board/Framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"

namespace game {

namespace {

// A cube looks no larger than this share of the band's smaller side.
constexpr float LargestCubeShare = 0.25f;

// Height of the view, in world units, at this distance in front of the camera.
float viewHeightAt(const engine::Camera& camera, float distance) {
    return 2.0f * distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
}

// The root at this distance in front of the camera, moved across the view
// until the shape's bounds are centred in the band. Perspective makes one
// step slightly off, so a few are taken.
glm::vec3 centredAt(const std::vector<glm::vec3>& offsets, const engine::Camera& camera,
                    const engine::UiRect& band, float distance) {
    glm::vec3 root = camera.position + camera.forward() * distance;
    float tall = viewHeightAt(camera, distance);
    for (int step = 0; step < 4; ++step) {
        glm::vec2 miss = band.center() - Framing::seenBounds(offsets, root, camera).center();
        root += camera.rotation * glm::vec3(miss.x * tall * camera.aspect(), miss.y * tall, 0.0f);
    }
    return root;
}

bool fitsBand(const std::vector<glm::vec3>& offsets, const engine::Camera& camera,
              const engine::UiRect& band, glm::vec3 root) {
    // A point at or behind the near plane is not seen whole, however it projects.
    for (const glm::vec3& offset : offsets)
        if (glm::dot(root + offset - camera.position, camera.forward()) <= camera.nearPlane)
            return false;
    engine::UiRect seen = Framing::seenBounds(offsets, root, camera);
    return seen.width() <= band.width() && seen.height() <= band.height();
}

}  // namespace

float Framing::distance(float worldHeight, float worldWidth, float aspect) {
    // 0.36397022 is tan 20 degrees; 0.72794044 is twice that.
    float byHeight = (worldHeight + 8.0f) * 0.5f / 0.36397022f;
    float byWidth = (std::max(worldWidth, 5.0f) + 1.9f) / (aspect * 0.72794044f);
    return std::max(byHeight, byWidth);
}

float Framing::closest(const engine::Camera& camera, const engine::UiRect& band) {
    // The band's smaller side in view heights (canvas units are square).
    float side = std::min(band.width() * camera.aspect(), band.height());
    if (side <= 0) return 0;
    // One unit spans 1 / viewHeightAt(d) view heights at distance d.
    return 1.0f / (LargestCubeShare * side * viewHeightAt(camera, 1.0f));
}

engine::UiRect Framing::seenBounds(const std::vector<glm::vec3>& offsets, glm::vec3 root,
                                   const engine::Camera& camera) {
    engine::UiRect seen{glm::vec2(std::numeric_limits<float>::max()),
                        glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& offset : offsets) {
        glm::vec2 p(camera.worldToViewportPoint(root + offset));
        seen.min = glm::min(seen.min, p);
        seen.max = glm::max(seen.max, p);
    }
    return seen;
}

glm::vec3 Framing::fit(const std::vector<glm::vec3>& offsets, const engine::Camera& camera,
                       const engine::UiRect& band) {
    float nearest = closest(camera, band);
    glm::vec3 root = centredAt(offsets, camera, band, nearest);
    if (offsets.empty() || fitsBand(offsets, camera, band, root)) return root;

    // Too large there: step back until it fits, then close in on the nearest
    // distance that still fits.
    float tooNear = nearest, farEnough = nearest * 2.0f;
    for (int doubling = 0; doubling < 16; ++doubling) {
        if (fitsBand(offsets, camera, band, centredAt(offsets, camera, band, farEnough))) break;
        tooNear = farEnough;
        farEnough *= 2.0f;
    }
    for (int halving = 0; halving < 24; ++halving) {
        float middle = (tooNear + farEnough) * 0.5f;
        if (fitsBand(offsets, camera, band, centredAt(offsets, camera, band, middle)))
            farEnough = middle;
        else
            tooNear = middle;
    }
    return centredAt(offsets, camera, band, farEnough);
}

}  // namespace game
