/*
 * Text passes through three stages: layOut splits it into lines and pieces, stretch finds or
 * creates a cached entry for each piece, and drawLayout rasterises entries on first use and hands
 * them to the UiRenderer as images. Measuring stops after the first two, so it makes no textures.
 * Sizes are kept in raster pixels inside a stretch and divided by rasterScale to get canvas units.
 * A successful open must come first, as layouts are empty without a font path, and endFrame must
 * run once per frame to age the cache.
 */
#include "engine/render/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SurfaceBitmap.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/RichText.h"

namespace engine {

namespace {

// Frames a stretch may go undrawn before its textures are let go.
constexpr long KeepFrames = 300;

// The surface remains the caller's to free. If it cannot be converted, the result is a default
// Texture.
Texture textureOf(SDL_Surface* surface) {
    std::optional<Bitmap> image = bitmapFromSurface(surface);
    return image ? Texture::fromImage(*image, {false, true, true}) : Texture();
}

}  // namespace

// One stretch of text in one size, rasterised white so any colour can tint it.
struct TextRenderer::Stretch {
    std::string text;
    int pixels = 0;
    bool rasterised = false;
    Texture fill;
    Texture outline;
    glm::vec2 fillSize{0.0f};     // raster pixels
    glm::vec2 outlineSize{0.0f};  // raster pixels
    float outlinePixels = 0.0f;
    float ascent = 0.0f;    // raster pixels from the top to the baseline
    float lineSkip = 0.0f;  // raster pixels from line to line
    // Value of the frame counter at the last lookup through stretch(), which measuring does as
    // well as drawing.
    long lastUsed = 0;
};

// A label broken into placed stretches, in canvas units from the block's top-left.
struct TextRenderer::Layout {
    struct Piece {
        // Borrowed from the stretches map. The entry stays put when others are added, but a layout
        // must not outlive a call to open, setRasterScale or endFrame, which can erase it.
        Stretch* stretch;
        glm::vec2 offset;
        glm::vec4 colour;
        int line;
    };
    std::vector<Piece> pieces;
    std::vector<float> lineWidths;
    glm::vec2 size{0.0f};
};

// Constructor and destructor are defined here, where Stretch is complete, because the map's
// unique_ptr has to be able to delete it.
TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
    stretches.clear();
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts)
        TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
}

bool TextRenderer::open(const std::filesystem::path& fontPath) {
    if (!ttfStarted) {
        if (TTF_Init() != 0) {
            Log::error(std::string("text could not start: ") + TTF_GetError());
            return false;
        }
        ttfStarted = true;
    }
    // Trying the new file first means a failure leaves the previous path, fonts and stretches
    // usable.
    TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), 16);
    if (!probe) {
        Log::error("cannot open font " + fontPath.string() + ": " + TTF_GetError());
        return false;
    }
    TTF_CloseFont(probe);
    for (auto& [key, font] : fonts)
        TTF_CloseFont(font);
    fonts.clear();
    stretches.clear();
    path = fontPath;
    return true;
}

void TextRenderer::setRasterScale(float scale) {
    // The lower limit keeps the later divisions by rasterScale away from zero.
    scale = std::max(scale, 0.05f);
    if (scale == rasterScale) return;
    rasterScale = scale;
    // Cached stretches hold pixel sizes for the old scale. Fonts can stay, since they are keyed by
    // their pixel size.
    stretches.clear();
}

TTF_Font* TextRenderer::font(int pixels, int outline) {
    auto key = std::make_pair(pixels, outline);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    TTF_Font* opened = TTF_OpenFont(path.c_str(), pixels);
    if (opened) {
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(opened, outline);
    }
    // A failed open is stored as null too, so the same size is not tried again until open() clears
    // the map.
    fonts[key] = opened;
    return opened;
}

TextRenderer::Stretch& TextRenderer::stretch(const std::string& text, float size, float outline) {
    // A size of 40 at scale 1.5 becomes 60 pixels. Anything that rounds to 0 is raised to 1, and
    // so is a positive outline, so a thin rim does not vanish.
    int pixels = std::max(1, static_cast<int>(std::lround(size * rasterScale)));
    int outlinePixels =
        outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * rasterScale))) : 0;
    // Colour is not part of the key, because the white raster is tinted when drawn. Sizes that
    // round to the same pixel count share an entry.
    auto key = std::make_tuple(text, pixels, outlinePixels);
    auto& slot = stretches[key];
    if (!slot) {
        // Only measured here; the textures are made when the stretch is first drawn.
        slot = std::make_unique<Stretch>();
        slot->text = text;
        slot->pixels = pixels;
        slot->outlinePixels = static_cast<float>(outlinePixels);
        if (TTF_Font* face = font(pixels, 0)) {
            slot->ascent = static_cast<float>(TTF_FontAscent(face));
            slot->lineSkip = static_cast<float>(TTF_FontLineSkip(face));
            int w = 0, h = 0;
            if (TTF_SizeUTF8(face, text.c_str(), &w, &h) == 0) slot->fillSize = {w, h};
        }
    }
    slot->lastUsed = frame;
    return *slot;
}

void TextRenderer::rasterise(Stretch& s) {
    if (s.rasterised) return;
    // Set before the work, so a stretch that fails to render is not tried again on every draw.
    s.rasterised = true;
    const SDL_Color white{255, 255, 255, 255};
    if (TTF_Font* face = font(s.pixels, 0)) {
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(face, s.text.c_str(), white)) {
            s.fill = textureOf(surface);
            // Replaces the measured size with the real size of the raster, so that the image is
            // drawn unscaled.
            s.fillSize = {surface->w, surface->h};
            SDL_FreeSurface(surface);
        }
    }
    int outline = static_cast<int>(s.outlinePixels);
    if (TTF_Font* rim = outline > 0 ? font(s.pixels, outline) : nullptr) {
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(rim, s.text.c_str(), white)) {
            s.outline = textureOf(surface);
            s.outlineSize = {surface->w, surface->h};
            SDL_FreeSurface(surface);
        }
    }
}

TextRenderer::Layout TextRenderer::layOut(std::string_view text, const TextStyle& style) {
    std::vector<TextRun> runs;
    if (style.richText) {
        runs = parseRichText(text, style.colour, style.size);
    } else {
        TextRun plain;
        plain.text = std::string(text);
        plain.color = style.colour;
        plain.size = style.size;
        runs.push_back(plain);
    }
    return layOut(runs, style);
}

TextRenderer::Layout TextRenderer::layOut(const std::vector<TextRun>& runs,
                                          const TextStyle& style) {
    Layout layout;
    // No font has been opened yet, so the block has no pieces and zero size.
    if (path.empty()) return layout;

    // Pieces of one line sit on a shared baseline; each line is as tall as its largest size.
    struct LineMetrics {
        float ascent = 0, skip = 0, width = 0;
    };
    std::vector<LineMetrics> lines(1);
    // Raises the current line's ascent and height to fit this size. The font is looked up with the
    // same rounding as in stretch(), so both use the same face.
    auto noteSize = [&](float size) {
        TTF_Font* face = font(std::max(1, static_cast<int>(std::lround(size * rasterScale))), 0);
        if (!face) return;
        lines.back().ascent =
            std::max(lines.back().ascent, static_cast<float>(TTF_FontAscent(face)) / rasterScale);
        lines.back().skip =
            std::max(lines.back().skip, static_cast<float>(TTF_FontLineSkip(face)) / rasterScale);
    };
    for (const TextRun& run : runs) {
        size_t start = 0;
        // The test is <= so that a run ending in a newline gets one more pass: "a\n" yields a
        // second, empty line that still has height. The first piece of the next run continues on
        // whatever line this one ended.
        while (start <= run.text.size()) {
            size_t end = run.text.find('\n', start);
            if (end == std::string::npos) end = run.text.size();
            noteSize(run.size);
            if (end > start) {
                Stretch& piece =
                    stretch(run.text.substr(start, end - start), run.size, style.outline);
                // The line's width so far is the piece's x offset; the piece then widens the line
                // for the next one.
                layout.pieces.push_back({&piece,
                                         {lines.back().width, 0.0f},
                                         run.color,
                                         static_cast<int>(lines.size()) - 1});
                lines.back().width += piece.fillSize.x / rasterScale;
            }
            if (end == run.text.size()) break;
            lines.emplace_back();
            start = end + 1;
        }
    }
    // With no runs at all, no size was noted, so the style's size gives the empty line its height.
    if (lines.back().skip == 0) noteSize(style.size);

    std::vector<float> tops;
    float y = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        tops.push_back(y);
        float step = lines[i].skip * style.lineSpacing;
        // Line spacing applies between lines but not after the last: two lines of 48 with spacing
        // 1.5 start at 0 and 72, and the block is 72 + 48 = 120 high.
        y += i + 1 < lines.size() ? step : lines[i].skip;
        layout.lineWidths.push_back(lines[i].width);
        layout.size.x = std::max(layout.size.x, lines[i].width);
    }
    layout.size.y = y;
    // Done last because a line's ascent is final only after all its pieces are known. On a line
    // with ascent 36, a piece with ascent 18 moves down 18 to share the baseline.
    for (auto& piece : layout.pieces)
        piece.offset.y =
            tops[piece.line] + lines[piece.line].ascent - piece.stretch->ascent / rasterScale;
    return layout;
}

glm::vec2 TextRenderer::measure(std::string_view text, const TextStyle& style) {
    return layOut(text, style).size;
}

glm::vec2 TextRenderer::measure(const std::vector<TextRun>& runs, const TextStyle& style) {
    return layOut(runs, style).size;
}

void TextRenderer::draw(UiRenderer& ui, std::string_view text, glm::vec2 boxPosition,
                        glm::vec2 boxSize, const TextStyle& style) {
    drawLayout(ui, layOut(text, style), boxPosition, boxSize, style);
}

void TextRenderer::draw(UiRenderer& ui, const std::vector<TextRun>& runs, glm::vec2 boxPosition,
                        glm::vec2 boxSize, const TextStyle& style) {
    drawLayout(ui, layOut(runs, style), boxPosition, boxSize, style);
}

void TextRenderer::drawLayout(UiRenderer& ui, const Layout& layout, glm::vec2 boxPosition,
                              glm::vec2 boxSize, const TextStyle& style) {
    auto share = [](auto align, auto middle, auto last) {
        return align == middle ? 0.5f : align == last ? 1.0f : 0.0f;
    };
    // Fraction of the free space put before the text: a 120 wide line in a 200 wide box starts at
    // 0, 40 or 80. Text larger than the box gives a negative share and sticks out.
    float across = share(style.horizontal, HAlign::Centre, HAlign::Right);
    float down = share(style.vertical, VAlign::Middle, VAlign::Bottom);
    glm::vec2 blockTop = boxPosition + glm::vec2(0.0f, (boxSize.y - layout.size.y) * down);

    // Outlines first, so no outline covers the letters of its neighbour.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& piece : layout.pieces) {
            Stretch& s = *piece.stretch;
            rasterise(s);
            // Each line is aligned by its own width, whereas vertical alignment moves the block as
            // a whole.
            float lineStart = (boxSize.x - layout.lineWidths[piece.line]) * across;
            glm::vec2 at = blockTop + glm::vec2(lineStart, 0.0f) + piece.offset;
            UiImage image;
            image.pivot = {0.0f, 0.0f};
            if (pass == 0) {
                if (!s.outline.valid()) continue;
                image.texture = &s.outline;
                // The outlined raster is larger than the fill, so it starts one outline width
                // further up and left to surround the letters.
                image.position = at - glm::vec2(s.outlinePixels / rasterScale);
                image.size = s.outlineSize / rasterScale;
                // The piece's alpha is multiplied in, so the rim fades together with its letters.
                image.colour = style.outlineColour * glm::vec4(1, 1, 1, piece.colour.a);
            } else {
                if (!s.fill.valid()) continue;
                image.texture = &s.fill;
                image.position = at;
                image.size = s.fillSize / rasterScale;
                image.colour = piece.colour;
            }
            ui.drawImage(image);
        }
}

void TextRenderer::endFrame() {
    ++frame;
    // An entry last used in frame 0 goes when the counter reaches 301. erase returns the next
    // iterator, which keeps the loop valid.
    for (auto it = stretches.begin(); it != stretches.end();)
        it = frame - it->second->lastUsed > KeepFrames ? stretches.erase(it) : std::next(it);
}

std::filesystem::path TextRenderer::findDefaultFont() {
    const char* candidates[] = {
        "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
        "/usr/share/fonts/opentype/quicksand/Quicksand-Bold.otf",
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    };
    // The first existing path wins, so the order of the list is the order of preference.
    for (const char* candidate : candidates)
        if (std::filesystem::exists(candidate)) return candidate;
    return {};
}

}  // namespace engine
