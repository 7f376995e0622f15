#include <gtest/gtest.h>

#include "engine/render/GlVertexArray.h"

using namespace engine;

// The shader inputs and the buffer pointers come from the same table, so the
// locations must count a mat4 as four and carry on into the instance buffer.
TEST(GlVertexArray, ShaderInputsNumberLocationsAcrossMatricesAndInstances) {
    constexpr VertexAttribute vertex[] = {{"position", 3}, {"edge", 1}};
    constexpr VertexAttribute instance[] = {{"model", 16}, {"tint", 4}};
    EXPECT_EQ(GlVertexArray::shaderInputs(vertex, instance),
              "layout(location = 0) in vec3 position;\n"
              "layout(location = 1) in float edge;\n"
              "layout(location = 2) in mat4 model;\n"
              "layout(location = 6) in vec4 tint;\n");
    static_assert(GlVertexArray::stride(vertex) == 4 * sizeof(float));
    static_assert(GlVertexArray::stride(instance) == 20 * sizeof(float));
}
