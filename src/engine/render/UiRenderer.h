#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/GlVertexArray.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureArray.h"

namespace engine {

// How much of an image shows, for bars and round timers.
enum class UiFill { None, Horizontal, Vertical, Radial };

// A picture on the canvas. Canvas units run right and down from the top-left.
struct UiImage {
    const Texture* texture = nullptr;  // none: plain colour
    // Or a layer of a texture array (the picture sheets the cubes draw from).
    const TextureArray* layers = nullptr;
    int layer = 0;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 with v up
    glm::vec2 position{0.0f};                  // where the pivot lands
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};  // within the image: (0, 0) top-left, (1, 1) bottom-right
    float rotation = 0.0f;  // degrees, counter-clockwise on screen, about the pivot
    glm::vec4 colour{1.0f};
    // Horizontal fills from the left, vertical from the bottom, radial clockwise from 12 o'clock.
    UiFill fill = UiFill::None;
    float fillAmount = 1.0f;
    // A vertical fill from the top edge instead (the top part of the picture).
    bool fillFromTop = false;
};

// A rectangle with rounded corners drawn by the shader, optionally with a
// border inside its edge and a soft shadow below it.
struct UiRoundedRect {
    glm::vec2 position{0.0f};  // top-left corner
    glm::vec2 size{100.0f};
    float radius = 16.0f;
    glm::vec4 colour{1.0f};
    float borderWidth = 0.0f;
    glm::vec4 borderColour{0.0f, 0.0f, 0.0f, 1.0f};
    float shadowBlur = 0.0f;  // 0: no shadow
    glm::vec2 shadowOffset{0.0f, 6.0f};
    glm::vec4 shadowColour{0.0f, 0.0f, 0.0f, 0.35f};
    float rotation = 0.0f;  // degrees, counter-clockwise on screen, about the centre
};

// The interface batch: quads in canvas units under an orthographic projection,
// gathered and drawn in as few calls as the textures allow. Call begin, draw in
// back-to-front order, then end.
class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init();
    // Canvas of the given size over the whole viewport, (0, 0) at the top-left.
    void begin(glm::vec2 canvasSize);
    void begin(const glm::mat4& projection);
    void drawImage(const UiImage& image);
    void drawRoundedRect(const UiRoundedRect& rect);
    void end();

    int drawCalls() const { return callsThisFrame; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 colour;
        glm::vec2 local;     // canvas units from the shape's centre
        glm::vec2 halfSize;  // of the shape
        glm::vec4 shape;     // mode, corner radius, border width, blur or fill amount
        glm::vec4 borderColour;
    };
    // What the batch samples: a texture, or one layer of an array.
    struct Source {
        const Texture* texture = nullptr;
        const TextureArray* layers = nullptr;
        int layer = 0;
        bool operator==(const Source&) const = default;
    };
    void flush();
    void useSource(Source source);
    // One quad of four corners (top-left, top-right, bottom-right, bottom-left).
    void pushQuad(const Vertex (&corners)[4]);

    GlProgram program;
    Texture white;
    Source current;
    bool hasSource = false;
    glm::mat4 projection{1.0f};
    std::vector<Vertex> vertices;
    GlVertexArray vertexArray;
    int callsThisFrame = 0;
};

}  // namespace engine
