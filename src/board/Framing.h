#pragma once

namespace game {

// How far the shape root stands from the camera so that the whole shape fits.
class Framing {
public:
    // With the camera at z = -20 and a 40 degree vertical view: 4 units to spare
    // above and below, 0.95 left and right, never narrower than 5 units.
    static float distance(float worldHeight, float worldWidth, float aspect);
};

}  // namespace game
