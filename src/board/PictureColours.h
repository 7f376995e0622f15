#pragma once

#include <glm/glm.hpp>

namespace game {

// The main colour of each cube picture, as the picture sheets' index gives it
// (textures/pictures.json), for the merge's burst of sparks. A picture the
// index lacks reads as warm gold.
class PictureColours {
public:
    static glm::vec4 of(int sheet, int cell);
    // Reads the index now (a loading step), so the first merge need not.
    static void preload();
};

}  // namespace game
