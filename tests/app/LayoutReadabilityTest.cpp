#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/SimScript.h"
#include "app/Simulator.h"
#include "board/GameManager.h"
#include "board/SlotDesp.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiDrawList.h"
#include "screens/popup/PopWindow.h"

using namespace game;

namespace {

// Below this a label is hard to read on a phone held at arm's length.
constexpr float SmallestTextPixels = 12.0f;

// Every screen the README shows (the scripts of scripts/screens, stopping
// where they take a screenshot), played at one screen size and measured as a
// player would see it: the size of every text on screen, the buttons of each
// screen apart from each other, and the dimming of every pop-up reaching
// over the whole canvas (the renderer carries it on beside a narrow column).
struct Layout : ::testing::TestWithParam<const char*> {
    std::ostringstream out, err;
    std::unique_ptr<Simulator> sim;
    engine::TextRenderer fonts;
    std::vector<std::string> findings;

    void SetUp() override {
        ASSERT_TRUE(fonts.open(engine::Resources::pathOf("fonts/ui.ttf")) ||
                    fonts.open(engine::TextRenderer::findDefaultFont()));
    }

    void play(const std::filesystem::path& script) {
        std::string error;
        CommandLine cl = CommandLine::parse(
            {"sim", "--seed", "3", "--size", GetParam(), "--clock", "2024-05-01 12:00:00"}, error);
        ASSERT_EQ(error, "");
        // One game at a time: the one before goes first.
        sim.reset();
        sim = std::make_unique<Simulator>(cl, out, err);
        std::ifstream in(script);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::optional<SimCommand> command = SimScript::parseLine(line, number, error);
            ASSERT_EQ(error, "") << script;
            if (!command) continue;
            if (sim->hasQuit()) break;
            atScreen(*command);
            if (command->name == "screenshot") {
                measure(script.stem().string() + " at " + command->args.at(0));
                continue;
            }
            ASSERT_TRUE(sim->execute(*command, error)) << script << ": " << error;
        }
        sim->quit();
    }

    // The scripts' points (tapxy, drag) are written for the 1080 x 1920
    // reference: they move to the same place of this screen's column.
    void atScreen(SimCommand& command) const {
        const bool tap = command.name == "tapxy", drag = command.name == "drag";
        if (!tap && !drag) return;
        const GameColumn column = sim->game().gameColumn();
        const glm::vec2 scale = glm::vec2(column.size) / glm::vec2(1080, 1920);
        const size_t points = tap ? 1 : 2;
        for (size_t point = 0; point < points && 2 * point + 1 < command.args.size(); ++point) {
            const size_t x = 2 * point, y = x + 1;
            command.args[x] = std::to_string(column.origin.x + command.number(x) * scale.x);
            command.args[y] = std::to_string(column.origin.y + command.number(y) * scale.y);
        }
    }

    void measure(const std::string& where) {
        engine::Node& canvasRoot = sim->game().canvas();
        auto* canvas = canvasRoot.getComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        engine::UiDrawOptions options;
        options.measureText = [this](const std::vector<engine::TextRun>& runs, const std::string&) {
            return fonts.measure(runs, engine::TextStyle{});
        };
        engine::UiDrawList list = engine::buildDrawList(canvasRoot, options);

        for (const engine::UiDrawCommand& c : list.commands) {
            if (c.kind != engine::UiDrawKind::Text || c.color.a < 0.5f || c.localSize.y <= 0)
                continue;
            glm::vec2 low = c.corners[0], high = c.corners[0];
            for (const glm::vec2& corner : c.corners) {
                low = glm::min(low, corner);
                high = glm::max(high, corner);
            }
            const float toPixels =
                (high.y - low.y) / c.localSize.y * c.text.fontScale * canvas->scaleFactor;
            for (const engine::TextRun& run : c.text.runs) {
                const float pixels = run.size * toPixels;
                if (pixels < SmallestTextPixels - 0.05f && !run.text.empty())
                    findings.push_back(where + ": \"" + run.text + "\" (" + c.node->path() +
                                       ") is " + std::to_string(pixels) + " px");
            }
        }

        // The buttons of one screen never lie over each other. A pop-up's
        // dimming, which closes it when tapped, is no button to see; a button
        // in a scroll view shows only inside the view.
        std::vector<PopWindow*> pops;
        canvasRoot.getComponentsInChildren(pops, false);
        std::vector<const engine::Node*> dims;
        for (PopWindow* pop : pops)
            if (pop->blackBg) dims.push_back(pop->blackBg->node());
        struct Shown {
            std::string path, screen;
            engine::UiRect rect;
        };
        std::vector<Shown> shown;
        std::vector<engine::Button*> buttons;
        canvasRoot.getComponentsInChildren(buttons, false);
        for (engine::Button* button : buttons) {
            const engine::Node* node = button->node();
            if (!button->interactable || !node->activeInHierarchy() ||
                std::find(dims.begin(), dims.end(), node) != dims.end())
                continue;
            engine::UiRect rect = engine::RectTransform::rectOf(*node);
            std::vector<const engine::Node*> line;
            for (const engine::Node* up = node; up && up != &canvasRoot; up = up->parent()) {
                line.insert(line.begin(), up);
                if (up->getComponent<engine::ScrollView>()) {
                    engine::UiRect view = engine::RectTransform::rectOf(*up);
                    rect.min = glm::max(rect.min, view.min);
                    rect.max = glm::min(rect.max, view.max);
                }
            }
            if (rect.max.x <= rect.min.x || rect.max.y <= rect.min.y || line.empty()) continue;
            // A dimming over the whole canvas that takes taps is no button either.
            const glm::vec2 half = engine::RectTransform::sizeOf(canvasRoot) * 0.5f;
            if (rect.min.x <= -half.x + 1 && rect.min.y <= -half.y + 1 &&
                rect.max.x >= half.x - 1 && rect.max.y >= half.y - 1)
                continue;
            std::string screen = line.front()->name();
            if (screen == "revive page" && line.size() > 1) screen += "/" + line[1]->name();
            const std::string path = node->path().substr(canvasRoot.name().size() + 1);
            // Nor does any button reach past the edge of the screen.
            if (rect.min.x < -half.x - 1 || rect.min.y < -half.y - 1 || rect.max.x > half.x + 1 ||
                rect.max.y > half.y + 1)
                findings.push_back(where + ": button " + path + " reaches past the screen's edge");
            shown.push_back({path, screen, rect});
        }
        // Canvas units: a pixel is 1 / scaleFactor of them.
        const float pixel = 1.0f / canvas->scaleFactor;
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Shown &a = shown[i], &b = shown[j];
                if (a.screen != b.screen || b.path.rfind(a.path + "/", 0) == 0 ||
                    a.path.rfind(b.path + "/", 0) == 0)
                    continue;
                const glm::vec2 overlap =
                    glm::min(a.rect.max, b.rect.max) - glm::max(a.rect.min, b.rect.min);
                if (overlap.x > pixel && overlap.y > pixel)
                    findings.push_back(where + ": buttons " + a.path + " and " + b.path +
                                       " overlap");
            }

        // The tray's panel stands clear of the banner below it.
        GameManager* board = GameManager::Instance.linked();
        engine::Node* banner = canvasRoot.find("test ads/banner");
        engine::Node* play = canvasRoot.find("play");
        if (board && banner && banner->activeInHierarchy() && play && play->activeInHierarchy() &&
            board->waitZoneSlots.size() > 1) {
            const glm::vec3 first = board->waitZoneSlots[0]->node()->position();
            const glm::vec3 second = board->waitZoneSlots[1]->node()->position();
            const float pitch = glm::distance(first, second);
            const engine::Camera& camera = sim->game().camera;
            const float foot =
                (camera.worldToViewportPoint(first - glm::vec3(0, 0.65f * pitch, 0)).y - 0.5f) *
                engine::RectTransform::sizeOf(canvasRoot).y;
            if (foot < engine::RectTransform::rectOf(*banner).max.y)
                findings.push_back(where + ": the tray reaches under the banner");
        }

        // Every open pop-up dims the whole canvas behind it.
        const std::vector<const engine::UiDrawCommand*> fills = engine::fullCanvasFills(list);
        for (PopWindow* pop : pops) {
            if (!pop->node()->activeInHierarchy() || !pop->blackBg) continue;
            const engine::Node* dim = pop->blackBg->node();
            const bool covers = std::any_of(fills.begin(), fills.end(),
                                            [dim](auto* fill) { return fill->node == dim; });
            if (!covers && pop->blackBg->color.a > 0)
                findings.push_back(where + ": the dimming of " + pop->node()->path() +
                                   " does not cover the window");
        }
    }
};

}  // namespace

TEST_P(Layout, EveryScreenIsReadableWithNothingOverlapping) {
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(TRICUBE_SOURCE_DIR) / "scripts/screens"))
        if (entry.path().extension() == ".sim") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_GE(scripts.size(), 10u);
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        play(script);
    }
    std::string all;
    for (const std::string& finding : findings)
        all += finding + "\n";
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(ThreeScreens, Layout,
                         ::testing::Values("540x960", "1080x1920", "1280x720"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), 'x', '_');
                             return "s" + name;
                         });
