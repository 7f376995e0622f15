#pragma once

#include <glm/vec4.hpp>

namespace engine {

// Picture sheets are 8 x 8 grids of cells numbered from 1, row by row from the
// top-left. In texture space (v up) cell k sits at ((k-1) % 8, 7 - (k-1) / 8) / 8.
struct SheetCell {
    static constexpr int Columns = 8;
    static constexpr float Size = 1.0f / Columns;

    // Texture rectangle of a cell: (u0, v0, u1, v1) with v up.
    static glm::vec4 rect(int cell) {
        int k = cell - 1;
        float u = static_cast<float>(k % Columns) * Size;
        float v = static_cast<float>(Columns - 1 - k / Columns) * Size;
        return {u, v, u + Size, v + Size};
    }
};

}  // namespace engine
