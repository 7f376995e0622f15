/*
 * Turns attribute tables into both the shader's input declarations and the matching GL attribute
 * pointers, then fills and draws the buffers behind them. shaderInputs and create number the
 * locations by the same rule, vertex attributes first and instance ones after, so both must be
 * given the same tables. create comes before any of the set calls, because it makes the buffers
 * they fill, and setIndices before drawIndexedInstances, which takes its count from there.
 */
#include "engine/render/GlVertexArray.h"

#include <glad/gl.h>

namespace engine {

namespace {

// Shader locations an attribute takes: a mat4 one per column.
int locationsOf(const VertexAttribute& attribute) {
    // Sixteen floats are the one case that spans several locations, since GL feeds a mat4 as four
    // vec4 columns.
    return attribute.floats == 16 ? 4 : 1;
}

int locationsOf(VertexLayout layout) {
    int locations = 0;
    for (const VertexAttribute& attribute : layout)
        locations += locationsOf(attribute);
    return locations;
}

const char* glslType(int floats) {
    switch (floats) {
        case 1:
            return "float";
        case 2:
            return "vec2";
        case 3:
            return "vec3";
        case 4:
            return "vec4";
        default:
            return "mat4";
    }
}

void writeInputs(std::string& text, VertexLayout layout, int location) {
    for (const VertexAttribute& attribute : layout) {
        text += "layout(location = " + std::to_string(location) + ") in " +
                glslType(attribute.floats) + " " + attribute.name + ";\n";
        // Steps past all the columns of a mat4: with one at location 3, the next attribute lands
        // at 7.
        location += locationsOf(attribute);
    }
}

// Points the layout's attributes, from the first location on, at the buffer
// bound to GL_ARRAY_BUFFER.
void declare(VertexLayout layout, int location, bool perInstance) {
    // Every pointer of the buffer shares this stride. For attributes of 3, 2 and 4 floats it is 36
    // bytes, with offsets 0, 12 and 20.
    auto stride = static_cast<GLsizei>(GlVertexArray::stride(layout));
    size_t offset = 0;
    for (const VertexAttribute& attribute : layout) {
        int columns = locationsOf(attribute);
        // Floats per location: 16 / 4 = 4 for a mat4, otherwise the attribute's own count.
        int size = attribute.floats / columns;
        for (int column = 0; column < columns; ++column, ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset));
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            if (perInstance) glVertexAttribDivisor(location, 1);
            offset += size * sizeof(float);
        }
    }
}

}  // namespace

std::string GlVertexArray::shaderInputs(VertexLayout vertex, VertexLayout instance) {
    std::string text;
    writeInputs(text, vertex, 0);
    writeInputs(text, instance, locationsOf(vertex));
    return text;
}

GlVertexArray::~GlVertexArray() {
    release();
}

void GlVertexArray::release() {
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    for (unsigned name : {vertexBuffer, instanceBuffer, indexBuffer})
        if (name) glDeleteBuffers(1, &name);
    // Zeroed names make a second release harmless, which matters because both create and the
    // destructor call it.
    vertexArray = vertexBuffer = instanceBuffer = indexBuffer = 0;
    storedIndices = 0;
}

void GlVertexArray::create(VertexLayout vertex, VertexLayout instance) {
    // This drops the index buffer too, so indices have to be set again after each create.
    release();
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    declare(vertex, 0, false);
    if (!instance.empty()) {
        glGenBuffers(1, &instanceBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        declare(instance, locationsOf(vertex), true);
    }
    // Unbound so that later attribute or index buffer calls elsewhere do not change this array.
    glBindVertexArray(0);
}

void GlVertexArray::setIndices(std::span<const uint16_t> indices) {
    // The index buffer's binding belongs to the vertex array, so it is bound inside it.
    glBindVertexArray(vertexArray);
    if (!indexBuffer) glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    storedIndices = static_cast<int>(indices.size());
}

void GlVertexArray::setVertices(const void* data, size_t bytes, Use use) {
    // No vertex array needs binding here: the pointers recorded in create refer to the buffer by
    // name, and glBufferData replaces its contents while the name stays.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data,
                 use == Use::Static ? GL_STATIC_DRAW : GL_STREAM_DRAW);
}

void GlVertexArray::setInstances(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

void GlVertexArray::drawTriangles(size_t vertexCount) const {
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
    glBindVertexArray(0);
}

void GlVertexArray::drawIndexedInstances(size_t instanceCount) const {
    glBindVertexArray(vertexArray);
    // The index type has to match the uint16_t that setIndices uploads; the null pointer means
    // offset 0 in the bound index buffer.
    glDrawElementsInstanced(GL_TRIANGLES, storedIndices, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instanceCount));
    glBindVertexArray(0);
}

}  // namespace engine
