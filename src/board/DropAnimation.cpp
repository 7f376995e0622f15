/*
 * Works out when each cube starts to fall and for how long, without moving anything. The
 * three-argument schedule does the work, and the shorter one feeds it the result of raise. Heights
 * and order come from posInMap, not from the nodes' current positions.
 */
#include "board/DropAnimation.h"

#include <algorithm>

#include "board/CubeDesp.h"

namespace game {

float DropAnimation::raise(const std::vector<CubeDesp*>& cubes) {
    // Without this, the iterators below would be dereferenced at the end of an empty list.
    if (cubes.empty()) return 0;
    auto [lowest, highest] =
        std::minmax_element(cubes.begin(), cubes.end(),
                            [](CubeDesp* a, CubeDesp* b) { return a->posInMap.y < b->posInMap.y; });
    // Half the shape's height plus a fixed margin: y from 0 to 4 gives about 9.28.
    return ((*highest)->posInMap.y - (*lowest)->posInMap.y) * 0.5f + 7.2794046f;
}

std::vector<DropAnimation::Fall> DropAnimation::schedule(const std::vector<CubeDesp*>& cubes,
                                                         float frameTime) {
    return schedule(cubes, frameTime, raise(cubes));
}

std::vector<DropAnimation::Fall> DropAnimation::schedule(const std::vector<CubeDesp*>& cubes,
                                                         float frameTime, float raiseBy) {
    std::vector<float> heights;
    for (CubeDesp* cube : cubes)
        heights.push_back(cube->posInMap.y);
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());

    // All cubes fall the same distance, so they share one duration: 9.28 / 40 is about 0.23 s.
    float duration = raiseBy / DropSpeed;
    std::vector<Fall> falls;
    for (size_t l = 0; l < heights.size(); ++l) {
        std::vector<CubeDesp*> layer;
        for (CubeDesp* cube : cubes)
            if (cube->posInMap.y == heights[l]) layer.push_back(cube);
        // Stable, so cubes with equal x keep their input order.
        std::stable_sort(layer.begin(), layer.end(),
                         [](CubeDesp* a, CubeDesp* b) { return a->posInMap.x < b->posInMap.x; });
        // With a frame time of 0.02, layer 2, place 3 starts at 0.08 + 0.06 = 0.14 s. Layers
        // overlap, so the list is not sorted by start time.
        for (size_t o = 0; o < layer.size(); ++o)
            falls.push_back(
                {layer[o],
                 2 * frameTime * static_cast<float>(l) + frameTime * static_cast<float>(o),
                 duration});
    }
    return falls;
}

}  // namespace game
