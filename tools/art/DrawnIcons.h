#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "Image.h"
#include "Paint.h"

// Interface icons the emoji font has no good picture for, drawn in code into a
// cell of the icon atlas: bold outlined shapes in the spirit of the emoji.
// Cell coordinates run 0..128 with y down; ink stays in the middle 108 px so
// neighbouring cells never bleed into each other.
namespace art {

struct IconStyle {
    Color top, bottom;  // the fill, a vertical gradient
    Color outline;
    float outlineWidth = 5.0f;
};

// Paints the shape of a distance field (negative inside) into the cell whose
// top-left corner is (left, top): the gradient fill inside an outline.
inline void paintIcon(Image& image, int left, int top,
                      const std::function<float(float, float)>& field, const IconStyle& style) {
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            float d = field(cx, cy);
            if (d > 1.5f) continue;
            Color fill = mix(style.top, style.bottom, smoothstep(20, 108, cy));
            Color c = mix(style.outline, fill, coverage(d + style.outlineWidth));
            image.blend(left + x, top + y, c, coverage(d));
        }
}

// Undo: a bold arrow that points back to the left and bends round on the right
// as a "return" sign, so it reads as "take the last move back".
inline float undoArrowField(float x, float y) {
    const float stroke = 9.5f;
    const float upperY = 44, lowerY = 94, bendX = 76, radius = (lowerY - upperY) / 2;
    float upper = sdSegment(x, y, 40, upperY, bendX, upperY) - stroke;
    float lower = sdSegment(x, y, 44, lowerY, bendX, lowerY) - stroke;
    // The right half of a ring joins the two shafts.
    float ring = std::abs(std::hypot(x - bendX, y - (upperY + radius)) - radius) - stroke;
    if (x < bendX) ring = 1e6f;
    float head = sdTriangle(x, y, 14, upperY, 46, upperY - 28, 46, upperY + 28) - 1.5f;
    return std::min({upper, lower, ring, head});
}

// Tutorial swipe: a curved arrow along the finger's path, bulging upward from
// left to right, its head on the right.
inline float swipeArrowField(float x, float y) {
    const float cx = 60, cy = 128, radius = 72, stroke = 13.0f;
    const float pi = 3.14159265f;
    const float from = -120 * pi / 180, to = -68 * pi / 180;
    // Distance to the arc between the two angles (y down: -90 degrees is the top).
    float angle = std::atan2(y - cy, x - cx);
    float arc;
    if (angle >= from && angle <= to) {
        arc = std::abs(std::hypot(x - cx, y - cy) - radius);
    } else {
        float ax = cx + radius * std::cos(from), ay = cy + radius * std::sin(from);
        float bx = cx + radius * std::cos(to), by = cy + radius * std::sin(to);
        arc = std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by));
    }
    // The head: a triangle on the tangent at the right end.
    float ex = cx + radius * std::cos(to), ey = cy + radius * std::sin(to);
    float tx = -std::sin(to), ty = std::cos(to);  // along the arc, to the right
    float nx = std::cos(to), ny = std::sin(to);   // outward
    float baseX = ex - tx * 8, baseY = ey - ty * 8;
    float head = sdTriangle(x, y, ex + tx * 26, ey + ty * 26, baseX + nx * 30, baseY + ny * 30,
                            baseX - nx * 30, baseY - ny * 30) -
                 2.0f;
    return std::min(arc - stroke, head);
}

// Draws the named icon into the cell at (left, top); false for an unknown name.
inline bool drawIcon(const std::string& name, Image& image, int left, int top) {
    if (name == "undo") {
        paintIcon(image, left, top, undoArrowField,
                  {rgb(0x6CC4FF), rgb(0x2C74E0), rgb(0x1B4A9C), 5.0f});
        return true;
    }
    if (name == "swipe_arrow") {
        paintIcon(image, left, top, swipeArrowField,
                  {rgb(0xFFC15A), rgb(0xFF7A1A), rgb(0xB8501A), 5.0f});
        return true;
    }
    return false;
}

}  // namespace art
