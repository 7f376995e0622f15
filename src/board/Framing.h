#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {
class Camera;
}

namespace game {

// Where the shape root stands so that the whole shape is seen at the start of
// a level. Without a free band to fit, the shape keeps its x and y and stands
// far enough back to fit the view. With one, it stands as close as it fits
// the band, centred in it, but never so close that a cube would look larger
// than a quarter of the band's smaller side.
class Framing {
public:
    // With the camera at z = -20 and a 40 degree vertical view: 4 units to spare
    // above and below, 0.95 left and right, never narrower than 5 units.
    static float distance(float worldHeight, float worldWidth, float aspect);

    // The root's world position: `offsets` are the shape's points relative to
    // the root (world axes), `band` the free part of the screen in viewport
    // units (0..1, y up).
    static glm::vec3 fit(const std::vector<glm::vec3>& offsets, const engine::Camera& camera,
                         const engine::UiRect& band);
    // The nearest distance to the camera that keeps a cube within a quarter of
    // the band's smaller side.
    static float closest(const engine::Camera& camera, const engine::UiRect& band);
    // The bounds, in viewport units, of the points seen with the root at `root`.
    static engine::UiRect seenBounds(const std::vector<glm::vec3>& offsets, glm::vec3 root,
                                     const engine::Camera& camera);
};

}  // namespace game
