#pragma once

#include <algorithm>
#include <cmath>

#include "Image.h"

// Small drawing kit of the art tools: signed distances of simple shapes
// (negative inside, in pixels), antialiased coverage and a few fills.
namespace art {

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

inline float smoothstep(float edge0, float edge1, float x) {
    float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// How much of a pixel a shape covers, from the distance at the pixel's centre:
// a one-pixel ramp, or a wider one for soft edges.
inline float coverage(float distance, float softness = 1.0f) {
    return clamp01(0.5f - distance / softness);
}

inline float sdCircle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

// Rectangle of half sizes (hw, hh) around (cx, cy) with corners rounded by r.
inline float sdRoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    float qx = std::abs(x - cx) - hw + r;
    float qy = std::abs(y - cy) - hh + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Ellipse of radii (rx, ry); a close approximation that stays exact near the outline.
inline float sdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    float px = (x - cx) / rx, py = (y - cy) / ry;
    float k0 = std::hypot(px, py);
    float k1 = std::hypot(px / rx, py / ry);
    if (k1 < 1e-6f) return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
}

// Segment from (ax, ay) to (bx, by); subtract a half width for a stroke with round caps.
inline float sdSegment(float x, float y, float ax, float ay, float bx, float by) {
    float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
    float t = std::clamp((px * ex + py * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    return std::hypot(px - ex * t, py - ey * t);
}

// Triangle with corners a, b, c (either winding).
inline float sdTriangle(float x, float y, float ax, float ay, float bx, float by, float cx,
                        float cy) {
    float d = std::min({sdSegment(x, y, ax, ay, bx, by), sdSegment(x, y, bx, by, cx, cy),
                        sdSegment(x, y, cx, cy, ax, ay)});
    // Inside when the point lies on the same side of all three edges.
    auto side = [&](float x0, float y0, float x1, float y1) {
        return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
    };
    float s0 = side(ax, ay, bx, by), s1 = side(bx, by, cx, cy), s2 = side(cx, cy, ax, ay);
    bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    return inside ? -d : d;
}

// Five-pointed star of outer radius r pointing up; inner decides how deep the
// notches are (0.38 is a classic star, higher is plumper).
inline float sdStar5(float x, float y, float cx, float cy, float r, float inner) {
    const float pi = 3.14159265f;
    float px = x - cx, py = cy - y;  // y up inside the formula
    float angle = std::atan2(px, py);
    float sector = 2 * pi / 5;
    // Fold the point into the half-sector between a tip (angle 0) and a notch.
    float a = std::fmod(angle + sector * 10.5f, sector) - sector / 2;
    a = std::abs(a);
    float len = std::hypot(px, py);
    float fx = len * std::sin(a), fy = len * std::cos(a);
    // Edge from the tip (0, r) to the notch at angle sector / 2.
    float tipX = 0, tipY = r;
    float notchX = r * inner * std::sin(sector / 2), notchY = r * inner * std::cos(sector / 2);
    float ex = notchX - tipX, ey = notchY - tipY;
    float t = std::clamp(((fx - tipX) * ex + (fy - tipY) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    float dx = fx - (tipX + ex * t), dy = fy - (tipY + ey * t);
    float dist = std::hypot(dx, dy);
    // Inside when the point lies on the centre's side of the edge.
    float side = ex * (fy - tipY) - ey * (fx - tipX);
    return side < 0 ? -dist : dist;
}

// Paints every pixel with the colour that shade(x, y) gives for the pixel's
// centre; the colour's alpha carries its coverage.
template <class Shade>
void paint(Image& image, Shade shade) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.blend(x, y, shade(x + 0.5f, y + 0.5f), 1.0f);
}

// Opaque top-to-bottom gradient through evenly spaced colour stops.
template <std::size_t N>
void verticalGradient(Image& image, const Color (&stops)[N]) {
    for (int y = 0; y < image.height; ++y) {
        float t = (y + 0.5f) / image.height * (N - 1);
        std::size_t i = std::min(std::size_t(t), N - 2);
        Color c = mix(stops[i], stops[i + 1], smoothstep(0, 1, t - float(i)));
        for (int x = 0; x < image.width; ++x)
            image.blend(x, y, c, 1.0f);
    }
}

// A disc with a soft edge, painted only inside its bounding box.
inline void disc(Image& image, float cx, float cy, float radius, Color c, float softness) {
    int x0 = std::max(0, int(cx - radius - softness)),
        x1 = std::min(image.width - 1, int(cx + radius + softness));
    int y0 = std::max(0, int(cy - radius - softness)),
        y1 = std::min(image.height - 1, int(cy + radius + softness));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            image.blend(x, y, c, coverage(sdCircle(x + 0.5f, y + 0.5f, cx, cy, radius), softness));
}

}  // namespace art
