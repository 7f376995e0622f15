#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "board/BoardContext.h"
#include "engine/ui/UiRect.h"

namespace game {

class GameManager;

// The framing of a level's shape: where it stands so that it fills the play
// screen's free band at the start of a level (on the platform at the band's
// foot), and how high the drop-in lifts the cubes so that they start behind
// the interface above the band.
class ShapeFraming {
public:
    explicit ShapeFraming(GameManager& board);

    // Places the board's shape root for the built shape; without a band, far
    // enough back for the whole view.
    void frameShape(float height, float width);
    // How high the drop-in must lift the cubes to start behind the band's top.
    float raiseBehindBandTop() const;
    // The band's top (viewport units) the drop-in starts behind; none without a band.
    std::optional<float> ceiling() const { return dropCeiling; }

private:
    // The play screen's band in viewport units.
    std::optional<engine::UiRect> bandInViewport() const;
    // The corners of the landed shape relative to its root.
    std::vector<glm::vec3> shapeCorners() const;
    void standOnPlatform(const std::vector<glm::vec3>& corners, float foot);

    GameManager& board;
    const BoardContext& ctx;
    std::optional<float> dropCeiling;
};

}  // namespace game
