// Draws the game's plain artwork at build time, all in code:
//   make_art_images OUT_DIR
// writes background.png, platform.png, cube_tile.png, particle.png,
// star_particle.png, panel.png and dial_disc.png into OUT_DIR.

#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "art/Image.h"
#include "art/Paint.h"
#include "art/Scatter.h"

namespace {

using art::Color;
using art::Image;
using art::rgb;

// Outward direction of a distance field at (x, y), by central differences.
void normalOf(const std::function<float(float, float)>& field, float x, float y, float& nx,
              float& ny) {
    const float h = 0.5f;
    nx = field(x + h, y) - field(x - h, y);
    ny = field(x, y + h) - field(x, y - h);
    float len = std::hypot(nx, ny);
    if (len > 1e-6f) nx /= len, ny /= len;
}

Color lighten(Color c, float amount) {
    return art::mix(c, {1, 1, 1, c.a}, amount);
}
Color darken(Color c, float amount) {
    return art::mix(c, {0, 0, 0, c.a}, amount);
}
Color withAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// Portrait backdrop of the play and home screens: sky blue fading to lavender,
// a soft glow near the top, floating bokeh discs and a few tiny sparkles.
Image drawBackground() {
    Image image(1080, 1920);
    const Color stops[] = {rgb(0x8ED2F5), rgb(0xA9D3F7), rgb(0xC4CDF5), rgb(0xD9C6F1)};
    art::verticalGradient(image, stops);

    // A wide glow high up, as if light fell from above the tray.
    art::paint(image, [](float x, float y) {
        float d = std::hypot((x - 540) / 1.3f, y - 380) / 900.0f;
        return withAlpha(rgb(0xFFFFFF), 0.22f * (1 - art::smoothstep(0, 1, d)));
    });

    // Bokeh: flat discs with a faint brighter rim, larger and fainter first.
    art::Scatter scatter(20240611u);
    for (int i = 0; i < 26; ++i) {
        float radius = scatter.range(40, 170) * (i < 8 ? 1.3f : 1.0f);
        float cx = scatter.range(-60, 1140), cy = scatter.range(-60, 1980);
        float strength = scatter.range(0.05f, 0.13f);
        Color tint = art::mix(rgb(0xFFFFFF), rgb(0xF6E8FF), scatter.next());
        art::disc(image, cx, cy, radius, withAlpha(tint, strength), radius * 0.18f);
        art::disc(image, cx, cy, radius, withAlpha(tint, strength * 0.6f), 3.0f);
        art::paint(image, [&](float x, float y) {
            float d = art::sdCircle(x, y, cx, cy, radius);
            float rim = std::exp(-(d * d) / (2 * 4.0f * 4.0f));
            return withAlpha(tint, strength * 0.9f * rim);
        });
    }
    for (int i = 0; i < 70; ++i) {
        float r = scatter.range(1.5f, 4.5f);
        float cx = scatter.range(0, 1080), cy = scatter.range(0, 1920);
        art::disc(image, cx, cy, r, withAlpha(rgb(0xFFFFFF), scatter.range(0.25f, 0.6f)), 1.5f);
    }
    return image;
}

// The pedestal under the shape, seen from slightly below its top: a pale top
// face, a cylindrical side and a soft shadow, transparent elsewhere.
Image drawPlatform() {
    Image image(1024, 320);
    const float cx = 512, rx = 470, ry = 74;
    const float topY = 108, bottomY = 160;

    auto topFace = [=](float x, float y) { return art::sdEllipse(x, y, cx, topY, rx, ry); };
    auto body = [=](float x, float y) {
        float band = std::max(std::abs(x - cx) - rx, std::max(topY - y, y - bottomY));
        return std::min({topFace(x, y), art::sdEllipse(x, y, cx, bottomY, rx, ry), band});
    };

    // Shadow on the ground below the pedestal.
    art::paint(image, [=](float x, float y) {
        float d = art::sdEllipse(x, y, cx, bottomY + 42, rx + 6, ry + 12);
        return withAlpha(rgb(0x3B3566), 0.30f * (1 - art::smoothstep(-34, 30, d)));
    });

    // Side: lit in the middle, darker toward the left and right, darker low down.
    art::paint(image, [=](float x, float y) {
        float u = (x - cx) / rx;
        float v = art::clamp01((y - topY) / (bottomY + ry - topY));
        Color c = art::mix(rgb(0xE9E4F7), rgb(0xBDB3E2), v);
        c = darken(c, 0.16f * u * u);
        c = lighten(c, 0.35f * std::exp(-(u + 0.35f) * (u + 0.35f) / 0.05f) * (1 - v));
        c = lighten(c, 0.55f * std::exp(-std::max(topFace(x, y), 0.0f) / 2.5f));  // lit lip
        return withAlpha(c, art::coverage(body(x, y)));
    });

    // Top face: white in the middle, faintly lilac at the rim, with a bright lip.
    art::paint(image, [=](float x, float y) {
        float d = topFace(x, y);
        float e = std::hypot((x - cx) / rx, (y - topY + 14) / ry);
        Color c = art::mix(rgb(0xFFFFFF), rgb(0xEEEAF8), art::smoothstep(0.2f, 1.05f, e));
        c = darken(c, 0.10f * art::smoothstep(-3, 0, d));
        c = lighten(
            c, 0.8f * std::exp(-((d + 5) * (d + 5)) / 6.0f) * art::clamp01(topY - y + 40) / 40.0f);
        return withAlpha(c, art::coverage(d));
    });
    return image;
}

// Face of one cube: a cream rounded square with a soft bevel (light from the
// top-left) and a slightly darker seam around it, opaque to the corners.
Image drawCubeTile() {
    const float size = 256, half = size / 2, radius = 42, inset = 5, bevel = 16;
    Image image{int(size), int(size)};
    auto field = [=](float x, float y) {
        return art::sdRoundRect(x, y, half, half, half - inset, half - inset, radius);
    };
    art::paint(image, [&](float x, float y) {
        float d = field(x, y);
        Color seam = rgb(0xD8C8AA);
        // A rounder field for the face's shading, so it has no diagonal creases.
        float inside = art::clamp01(
            -art::sdRoundRect(x, y, half, half, half - inset, half - inset, 100) / 70.0f);
        Color face = art::mix(rgb(0xF3E6CD), rgb(0xFFFAF0), art::smoothstep(0, 1, inside));

        float nx, ny;
        normalOf(field, x, y, nx, ny);
        float facing = nx * -0.62f + ny * -0.78f;  // > 0 on edges turned to the light
        float rim = 1 - art::smoothstep(0, bevel, -d);
        if (facing > 0)
            face = lighten(face, 0.75f * rim * facing);
        else
            face = darken(face, 0.16f * rim * -facing);
        face = darken(face, 0.10f * (1 - art::smoothstep(0, 3, -d)));  // crisp outline
        Color c = art::mix(seam, face, art::coverage(d));
        return c;
    });
    return image;
}

// Round glow of the particle bursts: white, its alpha falling off smoothly to
// nothing at the edge, brightest in a small core.
Image drawParticle() {
    Image image(128, 128);
    art::paint(image, [](float x, float y) {
        float r = std::hypot(x - 64, y - 64) / 64.0f;
        float glow = std::exp(-r * r / (2 * 0.30f * 0.30f));
        float core = std::exp(-r * r / (2 * 0.10f * 0.10f));
        float fade = 1 - art::smoothstep(0.75f, 1.0f, r);
        return withAlpha(rgb(0xFFFFFF), art::clamp01((0.8f * glow + 0.35f * core) * fade));
    });
    return image;
}

// A plump five-pointed star with a soft halo, white.
Image drawStarParticle() {
    Image image(128, 128);
    art::paint(image, [](float x, float y) {
        float d = art::sdStar5(x, y, 64, 67, 50, 0.5f) - 3.0f;  // rounded points
        float body = art::coverage(d, 1.5f);
        float halo = 0.45f * std::exp(-std::max(d, 0.0f) / 7.0f);
        float r = std::hypot(x - 64, y - 64) / 64.0f;
        float fade = 1 - art::smoothstep(0.85f, 1.0f, r);
        return withAlpha(rgb(0xFFFFFF), art::clamp01(std::max(body, halo) * fade));
    });
    return image;
}

// White rounded panel for nine-slice stretching (corner radius 40, borders of
// 52 px), with a soft shadow below it and a faint shade along its lower rim.
Image drawPanel() {
    Image image(128, 128);
    const float left = 10, right = 118, top = 8, bottom = 114, radius = 40;
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float hw = (right - left) / 2, hh = (bottom - top) / 2;
    art::paint(image, [=](float x, float y) {
        float d = art::sdRoundRect(x, y - 5, cx, cy, hw, hh, radius);
        return withAlpha(rgb(0x2B2756), 0.24f * (1 - art::smoothstep(-9, 9, d)));
    });
    art::paint(image, [=](float x, float y) {
        float d = art::sdRoundRect(x, y, cx, cy, hw, hh, radius);
        float lower = art::smoothstep(cy + hh - 14, cy + hh, y);
        Color c = darken(rgb(0xFFFFFF), 0.07f * lower * (1 - art::smoothstep(0, 6, -d)));
        return withAlpha(c, art::coverage(d));
    });
    return image;
}

// The multiplier dial's wheel: a white disc, tinted per segment and cut into
// wedges by a radial fill, with a soft shade towards its rim and a thin
// darker rim so that each segment reads as a raised piece.
Image drawDialDisc() {
    Image image(512, 512);
    art::paint(image, [](float x, float y) {
        float r = std::hypot(x - 256, y - 256);
        float d = r - 250;
        float rim = art::smoothstep(-16, -8, d);
        float shade = 0.08f * art::smoothstep(120, 240, r);
        Color c = darken(rgb(0xFFFFFF), shade + 0.22f * rim);
        return withAlpha(c, art::coverage(d, 1.2f));
    });
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_art_images OUT_DIR\n";
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    struct Job {
        const char* file;
        Image (*draw)();
        bool dither;
    };
    const Job jobs[] = {
        {"background.png", drawBackground, true},       {"platform.png", drawPlatform, true},
        {"cube_tile.png", drawCubeTile, true},          {"particle.png", drawParticle, false},
        {"star_particle.png", drawStarParticle, false}, {"panel.png", drawPanel, false},
        {"dial_disc.png", drawDialDisc, false}};
    for (const Job& job : jobs) {
        if (!job.draw().writePng(out / job.file, job.dither)) {
            std::cerr << "make_art_images: cannot write " << (out / job.file).string() << "\n";
            return 1;
        }
    }
    return 0;
}
