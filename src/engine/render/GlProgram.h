#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace engine {

// A linked vertex + fragment shader pair. Sources are written without a
// #version line, inside what GLSL 330 core and GLSL ES 300 share; the header for
// the running context is put in front when compiling.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure the log gets the compiler's words and the
    // program stays invalid.
    bool build(std::string_view name, std::string_view vertexSource,
               std::string_view fragmentSource);
    bool valid() const { return program != 0; }
    void use() const;
    unsigned id() const { return program; }

    int uniform(const char* name) const;
    void set(const char* name, int value) const;
    void set(const char* name, float value) const;
    void set(const char* name, const glm::vec2& value) const;
    void set(const char* name, const glm::vec3& value) const;
    void set(const char* name, const glm::vec4& value) const;
    void set(const char* name, const glm::mat4& value) const;

    // Set by Window once the context is known.
    static void setGles(bool gles);
    static const char* header();

private:
    unsigned program = 0;
};

}  // namespace engine
