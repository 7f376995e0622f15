#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Bitmap.h"

typedef struct _TTF_Font TTF_Font;

namespace game {

// A picture to draw charts on: filled boxes, smooth lines and dots laid over
// what is there, and labels in the interface font. Pixels, y down from the top.
class PlotCanvas {
public:
    PlotCanvas(int width, int height, glm::u8vec4 background);
    ~PlotCanvas();
    PlotCanvas(const PlotCanvas&) = delete;
    PlotCanvas& operator=(const PlotCanvas&) = delete;

    void box(glm::vec2 topLeft, glm::vec2 size, glm::u8vec4 colour);
    void line(glm::vec2 from, glm::vec2 to, float width, glm::u8vec4 colour);
    void dot(glm::vec2 centre, float radius, glm::u8vec4 colour);
    // A label whose left end (or middle, or right end: align -1, 0, 1) sits at
    // x and whose middle sits at y. Without a font labels are left out.
    void text(const std::string& label, glm::vec2 at, int pixels, glm::u8vec4 colour,
              int align = -1);
    bool hasFont() const { return !fontPath.empty(); }

    const engine::Bitmap& image() const { return picture; }

private:
    // Lays a colour over one pixel with the given coverage (0 to 1).
    void blend(int x, int y, glm::u8vec4 colour, float coverage);
    TTF_Font* font(int pixels);

    engine::Bitmap picture;
    std::filesystem::path fontPath;
    TTF_Font* openFont = nullptr;
    int openPixels = 0;
};

}  // namespace game
