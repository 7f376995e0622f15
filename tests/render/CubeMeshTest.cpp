#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/CubeMesh.h"

using engine::CubeMesh;

namespace {

// Counter-clockwise seen from outside, so back faces can be culled. In this
// left-handed world that makes each triangle's cross product point inwards.
void expectWoundFromOutside(const CubeMesh& mesh) {
    int degenerate = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(facing) < 1e-9f) {
            ++degenerate;
            continue;
        }
        EXPECT_LT(glm::dot(facing, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
    }
    EXPECT_LT(degenerate, static_cast<int>(mesh.indices.size() / 3 / 10));
}

}  // namespace

TEST(CubeMesh, RoundedBoxFitsTheUnitBoxWithOutwardFacesAndNormals) {
    const float radius = 0.1f;
    CubeMesh mesh = CubeMesh::roundedBox(radius, 8);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const auto& vertex : mesh.vertices) {
        EXPECT_LE(glm::length(glm::max(glm::abs(vertex.position) - 0.5f, 0.0f)), 1e-5f);
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-5f);
        // Every point lies on the surface: radius out from the shrunken inner box.
        glm::vec3 core =
            glm::clamp(vertex.position, glm::vec3(-0.5f + radius), glm::vec3(0.5f - radius));
        EXPECT_NEAR(glm::length(vertex.position - core), radius, 1e-5f);
        EXPECT_GE(vertex.edge, 0.0f);
        EXPECT_LE(vertex.edge, 1.0f);
    }
    expectWoundFromOutside(mesh);
}

TEST(CubeMesh, PlainBoxIsWoundLikeTheRoundedOne) {
    CubeMesh mesh = CubeMesh::box();
    EXPECT_EQ(mesh.vertices.size(), 24u);
    expectWoundFromOutside(mesh);
}

TEST(CubeMesh, FrontFacePictureIsUprightForTheCamera) {
    // On the face towards the camera (-z), u grows to the right and v upwards.
    for (const CubeMesh& mesh : {CubeMesh::roundedBox(), CubeMesh::box()})
        for (const auto& vertex : mesh.vertices) {
            if (vertex.normal.z > -0.999f) continue;
            EXPECT_NEAR(vertex.faceUv.x, vertex.position.x + 0.5f, 1e-5f);
            EXPECT_NEAR(vertex.faceUv.y, vertex.position.y + 0.5f, 1e-5f);
        }
}
