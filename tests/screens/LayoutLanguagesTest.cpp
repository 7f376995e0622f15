#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/Translations.h"
#include "engine/core/Node.h"
#include "engine/render/TextRenderer.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScreenAutoFix.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UiDrawList.h"

using game::Translations;

namespace {

constexpr float SmallestPixels = 12.0f;
// Canvas units a text may reach past its box: the font's own side bearings.
constexpr float Slack = 4.0f;

// Every text of every screen, in every language, on two phone screens: none
// runs out of its box, and none is drawn smaller than 12 pixels.
struct Overflow {
    std::string layout, text;
    glm::vec2 measured, box;
    float pixels;
};

std::vector<Overflow> problemsOf(const std::string& layout, glm::vec2 screen,
                                 engine::TextRenderer& font) {
    engine::Node root("Canvas");
    auto* canvas = root.addComponent<engine::Canvas>(screen);
    root.addComponent<engine::CanvasScreenAutoFix>(*canvas);
    engine::LayoutLoader::load("layouts/" + layout, root);
    engine::UiDrawOptions options;
    options.measureText = [&](const std::vector<engine::TextRun>& runs, const std::string&) {
        return font.measure(runs, engine::TextStyle{});
    };
    std::vector<Overflow> found;
    for (const engine::UiDrawCommand& cmd : engine::buildDrawList(root, options).commands) {
        if (cmd.kind != engine::UiDrawKind::Text || cmd.localSize.x <= 0) continue;
        glm::vec2 drawn(glm::length(cmd.corners[1] - cmd.corners[0]),
                        glm::length(cmd.corners[3] - cmd.corners[0]));
        float scale = drawn.x / cmd.localSize.x;
        glm::vec2 measured =
            font.measure(cmd.text.runs, engine::TextStyle{}) * cmd.text.fontScale * scale;
        float smallest = 1e9f;
        for (const engine::TextRun& run : cmd.text.runs)
            smallest = std::min(smallest, run.size);
        float pixels = smallest * cmd.text.fontScale * scale * canvas->scaleFactor;
        if (measured.x > drawn.x + Slack || pixels < SmallestPixels) {
            std::string text;
            for (const engine::TextRun& run : cmd.text.runs)
                text += run.text;
            found.push_back({layout, text, measured, drawn, pixels});
        }
    }
    return found;
}

}  // namespace

TEST(LayoutLanguages, NoTextOverflowsOrShrinksBelow12PixelsInAnyLanguage) {
    engine::TextRenderer font;
    ASSERT_TRUE(font.open(engine::Resources::pathOf("fonts/ui.ttf")));
    std::vector<std::string> layouts;
    for (const auto& file : std::filesystem::directory_iterator(
             std::filesystem::path(TRICUBE_SOURCE_DIR) / "resources/layouts"))
        layouts.push_back(file.path().filename().string());
    std::sort(layouts.begin(), layouts.end());
    for (const Translations::Language& language : Translations::languages()) {
        Translations::use(language.code);
        engine::Text::translate = [](const std::string& text) {
            return Translations::translate(text);
        };
        for (glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(1080, 1920)})
            for (const std::string& layout : layouts)
                for (const Overflow& o : problemsOf(layout, screen, font))
                    ADD_FAILURE() << language.code << " " << screen.x << "x" << screen.y << " "
                                  << o.layout << ": \"" << o.text << "\" is " << o.measured.x
                                  << " wide in a box of " << o.box.x << ", drawn at " << o.pixels
                                  << " px";
    }
    engine::Text::translate = nullptr;
    Translations::use("en");
}
