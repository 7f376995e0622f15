/*
 * Draws charts into a bitmap in memory, with no window. Boxes, lines, dots and labels all end in
 * blend, which clips to the picture and mixes one pixel, so shapes may run past the edges. The
 * constructor fills the background and settles whether there is a font to use; the font itself is
 * opened at the first label and kept for later ones of the same size.
 */
#include "app/PlotCanvas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/SurfaceBitmap.h"
#include "engine/res/Resources.h"

namespace game {

namespace {

// Distance from p to the segment a-b.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float length2 = glm::dot(ab, ab);
    // Clamping t keeps the nearest point between the ends, which gives lines round caps. Equal
    // ends make length2 zero, and t is then 0 instead of a division by zero.
    float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

}  // namespace

PlotCanvas::PlotCanvas(int width, int height, glm::u8vec4 background) : picture(width, height) {
    picture.fill(background);
    std::filesystem::path ui = engine::Resources::pathOf("fonts/ui.ttf");
    if (std::filesystem::exists(ui) && (TTF_WasInit() || TTF_Init() == 0)) fontPath = ui;
}

PlotCanvas::~PlotCanvas() {
    if (openFont) TTF_CloseFont(openFont);
}

void PlotCanvas::blend(int x, int y, glm::u8vec4 colour, float coverage) {
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height() || coverage <= 0) return;
    // Coverage and the colour's own alpha multiply: coverage 0.5 with alpha 128 gives about 0.25.
    float a = std::min(coverage, 1.0f) * colour.a / 255.0f;
    glm::vec4 under(picture.at(x, y));
    glm::vec4 over(colour);
    glm::vec4 mixed = under + (over - under) * a;
    mixed.a = 255;
    picture.set(x, y, glm::u8vec4(glm::round(mixed)));
}

// Edges are widened to whole pixels, not smoothed: a box from x 1.5 with width 2 fills columns 1,
// 2 and 3.
void PlotCanvas::box(glm::vec2 topLeft, glm::vec2 size, glm::u8vec4 colour) {
    int x0 = static_cast<int>(std::floor(topLeft.x)), y0 = static_cast<int>(std::floor(topLeft.y));
    int x1 = static_cast<int>(std::ceil(topLeft.x + size.x));
    int y1 = static_cast<int>(std::ceil(topLeft.y + size.y));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            blend(x, y, colour, 1.0f);
}

void PlotCanvas::line(glm::vec2 from, glm::vec2 to, float width, glm::u8vec4 colour) {
    // Coverage from the distance of each pixel's middle to the segment: a
    // one-pixel ramp at the edge keeps the line smooth.
    float half = width / 2;
    int x0 = static_cast<int>(std::floor(std::min(from.x, to.x) - half - 1));
    int x1 = static_cast<int>(std::ceil(std::max(from.x, to.x) + half + 1));
    int y0 = static_cast<int>(std::floor(std::min(from.y, to.y) - half - 1));
    int y1 = static_cast<int>(std::ceil(std::max(from.y, to.y) + half + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = segmentDistance({x + 0.5f, y + 0.5f}, from, to);
            // For width 2, a pixel middle 0.5 from the segment is fully covered, one at 1 is half
            // covered and one at 1.5 not at all.
            blend(x, y, colour, std::clamp(half + 0.5f - d, 0.0f, 1.0f));
        }
}

void PlotCanvas::dot(glm::vec2 centre, float radius, glm::u8vec4 colour) {
    // With both ends equal the distance is to the centre, which makes a disc.
    line(centre, centre, 2 * radius, colour);
}

TTF_Font* PlotCanvas::font(int pixels) {
    if (fontPath.empty()) return nullptr;
    // One size is held at a time, so the returned pointer is good until a call with another size
    // closes it.
    if (openFont && openPixels == pixels) return openFont;
    if (openFont) TTF_CloseFont(openFont);
    openFont = TTF_OpenFont(fontPath.c_str(), pixels);
    openPixels = pixels;
    return openFont;
}

void PlotCanvas::text(const std::string& label, glm::vec2 at, int pixels, glm::u8vec4 colour,
                      int align) {
    TTF_Font* face = font(pixels);
    if (!face || label.empty()) return;
    // Drawn in white because just the alpha of the glyphs is used; blend brings in the real
    // colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, label.c_str(), {255, 255, 255, 255});
    if (!surface) return;
    std::optional<engine::Bitmap> glyphs = engine::bitmapFromSurface(surface);
    SDL_FreeSurface(surface);
    if (!glyphs) return;
    // At x 100 a label 40 wide starts at 100, 80 or 60 for align -1, 0 or 1.
    int left = static_cast<int>(std::lround(at.x - (align + 1) * glyphs->width() / 2.0f));
    int top = static_cast<int>(std::lround(at.y - glyphs->height() / 2.0f));
    for (int y = 0; y < glyphs->height(); ++y)
        for (int x = 0; x < glyphs->width(); ++x)
            blend(left + x, top + y, colour, glyphs->at(x, y).a / 255.0f);
}

}  // namespace game
