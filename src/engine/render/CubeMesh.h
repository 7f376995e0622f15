#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

struct CubeVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 faceUv;  // 0..1 across the face, v up as the face is seen from outside
    float edge;        // 0 on the flat of a face, 1 where two faces meet
    glm::vec3 faceU;   // the face's own right and up directions, for bevels drawn by shading
    glm::vec3 faceV;
};

// A unit box centred on the origin with rounded edges and corners: each face is
// a grid whose outer rows bend round the edge, so the tile reads as a soft
// rounded block. Faces are wound counter-clockwise seen from outside.
struct CubeMesh {
    std::vector<CubeVertex> vertices;
    std::vector<uint16_t> indices;

    // radius: of the rounded edges (unit box); segmentsPerEdge: steps of the
    // quarter circle round an edge (even, at least 2).
    static CubeMesh roundedBox(float radius = 0.1f, int segmentsPerEdge = 8);
    // The plain unit box, 24 corners, for cubes too small on screen to show the rounding.
    static CubeMesh box();
};

}  // namespace engine
