#pragma once

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Node;

enum class UiDrawKind { Image, Panel, Text };

// One thing for the renderer to draw, fully worked out: where (four corners in
// canvas units, turns and scales applied), in what colour (alpha of the groups
// above already multiplied in), clipped to what, and the kind's own details.
struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::Image;
    const Node* node = nullptr;
    // Bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec2, 4> corners{};
    // The rect's size in the node's own units; radii, borders and font sizes are
    // in these units and scale with corners / localSize.
    glm::vec2 localSize{0.0f};
    glm::vec4 color{1.0f};
    // Set below a scroll view: only what falls inside is drawn.
    std::optional<UiRect> clip;

    struct ImagePart {
        std::string texture;  // a texture by path, or
        std::string atlas;    // an atlas and a cell of it
        int cell = -1;
        FillMethod fillMethod = FillMethod::None;
        float fillAmount = 1.0f;
        int fillOrigin = 0;
        bool fillClockwise = true;
    } image;

    struct PanelPart {
        float cornerRadius = 0.0f;
        float borderWidth = 0.0f;
        glm::vec4 borderColor{0.0f};
        glm::vec4 shadowColor{0.0f};
        glm::vec2 shadowOffset{0.0f};
        float shadowBlur = 0.0f;
    } panel;

    struct TextPart {
        std::vector<TextRun> runs;
        std::string font;
        TextAlignment alignment = TextAlignment::MiddleCenter;
        // Best fit's shrink of every run's size (1 = as written).
        float fontScale = 1.0f;
        bool bestFit = false;
        float minFontSize = 0.0f;
        bool outline = false;
        glm::vec4 outlineColor{0.0f};
        float outlineWidth = 0.0f;
        bool shadow = false;
        glm::vec4 shadowColor{0.0f};
        glm::vec2 shadowOffset{0.0f};
    } text;
};

struct UiDrawList {
    glm::vec2 canvasSize{0.0f};
    std::vector<UiDrawCommand> commands;
};

struct UiDrawOptions {
    // Measures runs laid out at their sizes (width, height in canvas units).
    // With it, best-fit texts get their shrink here; without it the renderer
    // shrinks them itself.
    std::function<glm::vec2(const std::vector<TextRun>&, const std::string& font)> measureText;
    // Every text drawn this much larger (the player's larger text). With a
    // measure, a text that would then leave its box grows only as far as it
    // fits, but never ends smaller than it is at scale 1.
    float textScale = 1.0f;
};

// Walks the active nodes under the canvas root in tree order (a parent before
// its children, later siblings on top) and lists what to draw. On one node a
// panel comes first, then an image, then a text. Invisible things (alpha 0,
// empty fill, empty text, outside the clip) are left out.
UiDrawList buildDrawList(Node& canvasRoot, const UiDrawOptions& options = {});

// The plain colour fills that cover the whole canvas (a pop-up's dimming), in
// drawing order.
std::vector<const UiDrawCommand*> fullCanvasFills(const UiDrawList& list);

}  // namespace engine
