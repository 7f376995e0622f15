#include "engine/render/CubeMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// One face: its outward normal and the directions of u and v as the face is
// seen from outside, chosen so each picture stands upright for the camera at -z
// (the top face reads upright when the block tips towards the viewer).
struct Face {
    glm::vec3 normal;
    glm::vec3 u;
    glm::vec3 v;
};

constexpr Face Faces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, facing the camera
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
};

// Grid lines across a face from -0.5 to 0.5: the rounded band on each side is
// split so its steps are equal angles of the edge's quarter circle; the flat
// middle is one step.
std::vector<float> gridLines(float radius, int bandSteps) {
    float inner = 0.5f - radius;
    std::vector<float> lines;
    for (int i = bandSteps; i >= 1; --i) {
        float angle = glm::quarter_pi<float>() * i / bandSteps;
        lines.push_back(-(inner + radius * std::tan(angle)));
    }
    lines.push_back(-inner);
    lines.push_back(inner);
    for (int i = 1; i <= bandSteps; ++i) {
        float angle = glm::quarter_pi<float>() * i / bandSteps;
        lines.push_back(inner + radius * std::tan(angle));
    }
    return lines;
}

}  // namespace

CubeMesh CubeMesh::roundedBox(float radius, int segmentsPerEdge) {
    radius = std::clamp(radius, 0.001f, 0.5f);
    int bandSteps = std::max(1, segmentsPerEdge / 2);
    std::vector<float> lines = gridLines(radius, bandSteps);
    int count = static_cast<int>(lines.size());
    float inner = 0.5f - radius;
    // The angle between a face's normal and a seam's normal, to scale `edge` to 0..1.
    float seamDot = std::cos(glm::quarter_pi<float>());

    CubeMesh mesh;
    for (const Face& face : Faces) {
        auto first = static_cast<uint16_t>(mesh.vertices.size());
        for (int j = 0; j < count; ++j)
            for (int i = 0; i < count; ++i) {
                float a = lines[i];
                float b = lines[j];
                // Push the point of the sharp box out from the shrunken inner box.
                glm::vec3 sharp = face.normal * 0.5f + face.u * a + face.v * b;
                glm::vec3 core = glm::clamp(sharp, glm::vec3(-inner), glm::vec3(inner));
                glm::vec3 normal = glm::normalize(sharp - core);
                CubeVertex vertex;
                vertex.position = core + normal * radius;
                vertex.normal = normal;
                vertex.faceUv = {a + 0.5f, b + 0.5f};
                float facing = glm::dot(normal, face.normal);
                vertex.edge = std::clamp((1.0f - facing) / (1.0f - seamDot), 0.0f, 1.0f);
                vertex.faceU = face.u;
                vertex.faceV = face.v;
                mesh.vertices.push_back(vertex);
            }
        for (int j = 0; j + 1 < count; ++j)
            for (int i = 0; i + 1 < count; ++i) {
                auto at = [&](int x, int y) {
                    return static_cast<uint16_t>(first + y * count + x);
                };
                mesh.indices.insert(mesh.indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1),
                                                         at(i, j), at(i + 1, j + 1), at(i, j + 1)});
            }
    }
    return mesh;
}

CubeMesh CubeMesh::box() {
    CubeMesh mesh;
    for (const Face& face : Faces) {
        auto first = static_cast<uint16_t>(mesh.vertices.size());
        for (glm::vec2 corner :
             {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
            glm::vec3 position =
                face.normal * 0.5f + face.u * (corner.x - 0.5f) + face.v * (corner.y - 0.5f);
            mesh.vertices.push_back({position, face.normal, corner, 0.0f, face.u, face.v});
        }
        mesh.indices.insert(
            mesh.indices.end(),
            {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2), first,
             static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)});
    }
    return mesh;
}

}  // namespace engine
