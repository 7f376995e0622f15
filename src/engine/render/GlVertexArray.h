#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// One attribute of a vertex: its name in the vertex shader and how many floats
// it has (1 to 4, or 16 for a mat4, which takes four locations).
struct VertexAttribute {
    const char* name;
    int floats;
};

// The attributes of one buffer in the order they sit in each vertex, floats
// packed without gaps (as glm vectors and matrices are).
using VertexLayout = std::span<const VertexAttribute>;

// A vertex array object with the buffers it draws from: one of vertices,
// optionally one read once per instance and optionally one of 16-bit indices.
// Both buffers are declared from a short table, which also writes the vertex
// shader's inputs, so the shader, the pointers and (through stride) the C++
// struct cannot drift apart. Only calls GLES 3.0 also has are made.
class GlVertexArray {
public:
    GlVertexArray() = default;
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    // Bytes from one vertex to the next; check it against sizeof the struct.
    static constexpr size_t stride(VertexLayout layout) {
        size_t floats = 0;
        for (const VertexAttribute& attribute : layout)
            floats += attribute.floats;
        return floats * sizeof(float);
    }
    // The vertex shader's input declarations, to go in front of its source:
    // the vertex attributes from location 0, then the instance ones.
    static std::string shaderInputs(VertexLayout vertex, VertexLayout instance = {});

    // Makes the array with empty buffers laid out as the tables say (no
    // instance buffer when its table is empty). Whatever it held before goes.
    void create(VertexLayout vertex, VertexLayout instance = {});
    // Fills the index buffer, making it the first time.
    void setIndices(std::span<const uint16_t> indices);

    // Static data is written once, streamed data every frame.
    enum class Use { Static, Stream };
    void setVertices(const void* data, size_t bytes, Use use);
    // Instance values change every frame.
    void setInstances(const void* data, size_t bytes);

    void drawTriangles(size_t vertexCount) const;
    // Every index once for each instance.
    void drawIndexedInstances(size_t instanceCount) const;

    int indexCount() const { return storedIndices; }
    void release();

private:
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned instanceBuffer = 0;
    unsigned indexBuffer = 0;
    int storedIndices = 0;
};

}  // namespace engine
