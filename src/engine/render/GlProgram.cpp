/*
 * Compiles a vertex and a fragment shader, links them into one GL program and sets its uniforms by
 * name. Both sources go through compile, which puts the text from header in front; that text
 * depends on a flag shared by all programs, so setGles has to run before build. The set overloads
 * write to whichever program is in use, so use must come first.
 */
#include "engine/render/GlProgram.h"

#include <glad/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool useGles = false;

// Returns the shader's GL name, or 0 after logging the failure with name and stage; the caller
// deletes the shader it gets.
unsigned compile(std::string_view name, GLenum stage, std::string_view source) {
    std::string text = GlProgram::header();
    text += source;
    const char* pointer = text.c_str();
    unsigned shader = glCreateShader(stage);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        Log::error(std::string("shader ") + std::string(name) +
                   (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

void GlProgram::setGles(bool gles) {
    useGles = gles;
}

const char* GlProgram::header() {
    return useGles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                     "precision mediump sampler2DArray;\n"
                   : "#version 330 core\n";
}

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

// The source is left holding 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept : program(std::exchange(other.program, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (program) glDeleteProgram(program);
        program = std::exchange(other.program, 0);
    }
    return *this;
}

bool GlProgram::build(std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource) {
    unsigned vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even when the vertex shader failed, so one run logs the errors of both.
    unsigned fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    unsigned linked = 0;
    if (vertex && fragment) {
        linked = glCreateProgram();
        glAttachShader(linked, vertex);
        glAttachShader(linked, fragment);
        glLinkProgram(linked);
        int ok = 0;
        glGetProgramiv(linked, GL_LINK_STATUS, &ok);
        if (!ok) {
            char message[2048] = {};
            glGetProgramInfoLog(linked, sizeof message, nullptr, message);
            Log::error("shader " + std::string(name) + " does not link: " + message);
            glDeleteProgram(linked);
            linked = 0;
        }
    }
    // A linked program no longer needs its shader objects. The checks cover the case where just
    // one of the two compiled.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    // The earlier program goes even when the new one failed: program then becomes 0 and valid()
    // turns false.
    if (program) glDeleteProgram(program);
    program = linked;
    return linked != 0;
}

void GlProgram::use() const {
    glUseProgram(program);
}

// A name the linked program does not use gives -1, a location the glUniform calls silently ignore.
int GlProgram::uniform(const char* name) const {
    return glGetUniformLocation(program, name);
}

void GlProgram::set(const char* name, int value) const {
    glUniform1i(uniform(name), value);
}
void GlProgram::set(const char* name, float value) const {
    glUniform1f(uniform(name), value);
}
void GlProgram::set(const char* name, const glm::vec2& value) const {
    glUniform2fv(uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::vec3& value) const {
    glUniform3fv(uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::vec4& value) const {
    glUniform4fv(uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::mat4& value) const {
    // glm stores matrices column by column, as GL expects, so nothing is transposed.
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
