#pragma once

#include <vector>

namespace game {

class CubeDesp;

// The drop-in schedule: the shape falls layer by layer from the bottom up,
// each layer from left to right, at 40 units a second.
class DropAnimation {
public:
    static constexpr float DropSpeed = 40.0f;

    struct Fall {
        CubeDesp* cube = nullptr;
        float at = 0;        // start within the sequence
        float duration = 0;  // seconds
    };

    // How high above its cell every cube starts.
    static float raise(const std::vector<CubeDesp*>& cubes);
    // Layer l (lowest first), place o within it: starts at 2 dt l + dt o; each
    // falls from `raiseBy` above its cell (raise(cubes) when not given).
    static std::vector<Fall> schedule(const std::vector<CubeDesp*>& cubes, float frameTime);
    static std::vector<Fall> schedule(const std::vector<CubeDesp*>& cubes, float frameTime,
                                      float raiseBy);
};

}  // namespace game
