#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// Sits on the home screen's background picture and enlarges it a little on
// screens narrower than the 9:16 reference, so no border shows.
class HomePhotoScale : public engine::Component {
public:
    explicit HomePhotoScale(glm::vec2 screenPixels) : screen(screenPixels) {}

    // The uniform scale for a screen of this width / height; 1 on wide screens.
    static float scaleFor(float aspect);

    void onEnable() override;

private:
    glm::vec2 screen;
    bool started = false;
};

}  // namespace game
