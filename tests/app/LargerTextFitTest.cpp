#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "app/render/SceneRenderer.h"
#include "data/ComfortSettings.h"
#include "engine/render/TextRenderer.h"
#include "engine/res/Resources.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiDrawList.h"

using game::ComfortSettings;
using game::CommandLine;
using game::Simulator;

namespace {

// Every text on screen, measured as the renderer lays it out with larger text
// and without: where larger text puts one outside its box, what it says and by
// how much. A text already too big for its box without larger text (a layout's
// own fault, which best fit or a larger box must mend) is left as it is by
// larger text, never grown, and counts here only if larger text grew it.
std::vector<std::string> overflowing(Simulator& sim, engine::TextRenderer& font, int& grown) {
    engine::UiDrawOptions options;
    options.measureText = [&font](const std::vector<engine::TextRun>& runs, const std::string&) {
        return font.measure(runs, engine::TextStyle{});
    };
    engine::Node& canvas = *sim.gameScene().view().canvas;
    const auto plain = engine::buildDrawList(canvas, options).commands;
    options.textScale = sim.gameScene().view().textScale;
    const auto larger = engine::buildDrawList(canvas, options).commands;
    std::vector<std::string> found;
    for (std::size_t i = 0; i < larger.size() && i < plain.size(); ++i) {
        const auto& cmd = larger[i];
        if (cmd.kind != engine::UiDrawKind::Text) continue;
        const bool grew = cmd.text.fontScale > plain[i].text.fontScale + 1e-4f;
        grown += grew;
        glm::vec2 drawn = font.measure(cmd.text.runs, engine::TextStyle{}) * cmd.text.fontScale;
        // Half a unit of rounding either way.
        if (grew && (drawn.x > cmd.localSize.x + 0.5f || drawn.y > cmd.localSize.y + 0.5f))
            found.push_back(engine::plainText(cmd.text.runs) + " (" + std::to_string(drawn.x) +
                            " x " + std::to_string(drawn.y) + " in " +
                            std::to_string(cmd.localSize.x) + " x " +
                            std::to_string(cmd.localSize.y) + ")");
    }
    return found;
}

}  // namespace

// With larger text on, at 540 x 960, every label of the screens a player
// meets grows by a quarter as far as its box allows and is never grown out of it.
TEST(LargerText, EveryTextFitsItsBoxAt540x960) {
    engine::TextRenderer font;
    ASSERT_TRUE(font.open(engine::Resources::pathOf("fonts/ui.ttf")));
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.seed = 3;
    cl.clock = "2026-06-01 12:00:00";
    cl.sizeGiven = true;
    cl.width = 540;
    cl.height = 960;
    std::ostringstream out, err;
    Simulator sim(cl, out, err);
    ASSERT_EQ(
        SimPlayer::run(
            sim,
            "pref set larger_text int 1\npref set tutor1_finished int 1\n"
            "pref set tutor2_finished int 1\npref set currlifes int 3\nads unready\nwait 3.6"),
        "");
    ASSERT_FLOAT_EQ(sim.gameScene().view().textScale, ComfortSettings::LargerTextScale);

    const std::pair<const char*, const char*> screens[] = {
        {"home", ""},
        {"settings", "click home/top bar/settings btn\nwait 1"},
        {"lives", "click settings/content/close\nwait 1\nclick home/top bar/lives\nwait 1"},
        {"shop", "click more lives/content/CloseBtn\nwait 1\nclick home/right/shop btn\nwait 1"},
        {"chest tip", "click shop/top bar/close btn\nwait 1\nclick home/right/chest_star\nwait 1"},
        {"unlock moment", "click chest tip/content/close\nwait 1\nlevel 5\nwait 1.5"},
        {"play", "click play/unlock moment/content/ok btn\nwait 1\ntap 0\nwait 1"},
        {"pause", "click play/top bar/pause btn\nwait 1"},
        {"quit", "click pause window/content/home\nwait 1"},
        {"booster buy",
         "click quit confirm/content/close\nwait 1\npref set hint_count int 0\n"
         "level 6\nwait 3\nclick play/boosters/hint btn\nwait 1"},
    };
    auto check = [&](const char* name) {
        // The two screens reached by playing must really be open.
        const nlohmann::json open = sim.state()["screens"];
        const std::string page = name == std::string("victory")        ? "victory window"
                                 : name == std::string("chest reward") ? "chest opened"
                                                                       : "";
        if (!page.empty()) {
            EXPECT_NE(std::find(open.begin(), open.end(), page), open.end()) << open;
        }
        int grown = 0;
        for (const std::string& text : overflowing(sim, font, grown))
            ADD_FAILURE() << name << ": " << text;
        EXPECT_GT(grown, 0) << name << ": larger text grew nothing";
    };
    for (auto [name, lines] : screens) {
        ASSERT_EQ(SimPlayer::run(sim, lines), "") << name;
        check(name);
    }
    // A won level's dial, then home to an open chest.
    ASSERT_EQ(
        SimPlayer::run(sim, "click play/booster buy/content/close btn\nwait 1\nlevel 3\nwait 3"),
        "");
    ASSERT_TRUE(SimPlayer::winLevel(sim));
    ASSERT_EQ(SimPlayer::run(sim, "wait 6"), "");
    check("victory");
    ASSERT_EQ(SimPlayer::run(sim,
                             "pref set curr_level int 5\nclick victory window/content/home\n"
                             "wait 5\nclick home/right/chest_Level\nwait 4"),
              "");
    check("chest reward");
}
