#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class UiRenderer;

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

// How a label is written.
struct TextStyle {
    float size = 40.0f;  // canvas units from line to line, before line spacing
    glm::vec4 colour{1.0f};
    float outline = 0.0f;  // canvas units round every glyph; 0: none
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    HAlign horizontal = HAlign::Centre;
    VAlign vertical = VAlign::Middle;
    bool richText = true;  // understand <color> and <size> tags
    float lineSpacing = 1.0f;
};

// Writes labels with a TTF font through SDL_ttf. Each stretch of one style is
// rasterised once into a texture and kept while it is drawn; stretches unused
// for a while are dropped at endFrame. Glyphs are rasterised at the canvas size
// times the raster scale, so text stays crisp when the canvas is scaled up.
class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False (and an error in the log) when the font cannot be opened.
    bool open(const std::filesystem::path& fontPath);
    void setRasterScale(float scale);

    // Width and height of the text's block in canvas units; needs no GL context.
    glm::vec2 measure(std::string_view text, const TextStyle& style);
    // The same for text already split into runs (each with its colour and size).
    glm::vec2 measure(const std::vector<TextRun>& runs, const TextStyle& style);
    // Writes the text aligned inside the box (top-left corner and size).
    void draw(UiRenderer& ui, std::string_view text, glm::vec2 boxPosition, glm::vec2 boxSize,
              const TextStyle& style);
    // Writes runs already split from their tags; the style gives alignment and outline.
    void draw(UiRenderer& ui, const std::vector<TextRun>& runs, glm::vec2 boxPosition,
              glm::vec2 boxSize, const TextStyle& style);
    // Drops stretches not drawn in the last few hundred frames.
    void endFrame();
    size_t cachedStretches() const { return stretches.size(); }

    // A bold rounded font installed on the system, or empty when there is none.
    static std::filesystem::path findDefaultFont();

private:
    struct Stretch;
    struct Layout;
    TTF_Font* font(int pixels, int outline);
    Stretch& stretch(const std::string& text, float size, float outline);
    void rasterise(Stretch& stretch);
    Layout layOut(std::string_view text, const TextStyle& style);
    Layout layOut(const std::vector<TextRun>& runs, const TextStyle& style);
    void drawLayout(UiRenderer& ui, const Layout& layout, glm::vec2 boxPosition, glm::vec2 boxSize,
                    const TextStyle& style);

    std::filesystem::path path;
    bool ttfStarted = false;
    float rasterScale = 1.0f;
    long frame = 0;
    std::map<std::pair<int, int>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<Stretch>> stretches;
};

}  // namespace engine
