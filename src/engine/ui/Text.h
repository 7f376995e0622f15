#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

// Where a text sits in its box: three rows by three columns.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label. The text may carry <color=...> and <size=...> tags. With best
// fit the renderer shrinks the font (not below minFontSize) until the text fits
// its box. Texts do not take taps unless told to: a label on a button lets the
// tap through to it anyway, and one over the board should not swallow taps.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string font;  // empty: the interface's default font
    float fontSize = 40.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;

    bool bestFit = false;
    float minFontSize = 10.0f;

    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 2.0f;

    bool shadow = false;
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{2.0f, -2.0f};

    // Turns a text as the game writes it into the text shown (the player's
    // language); none: shown as written. Set once by the game.
    static inline std::function<std::string(const std::string&)> translate;
    // What the label shows.
    std::string shownText() const { return translate ? translate(text) : text; }

    // The text shown cut into styled runs, starting from this label's colour and size.
    // The label's alpha fades every run, tagged colours too, so fades reach them.
    std::vector<TextRun> runs() const;
};

}  // namespace engine
