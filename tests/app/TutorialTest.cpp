#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>

#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace game;

namespace {

// A new player's first level in the simulator, on one seed and one screen.
struct FirstLevel : ::testing::TestWithParam<std::tuple<int, const char*>> {
    std::ostringstream out, err;
    std::unique_ptr<Simulator> sim;

    void SetUp() override {
        std::string error;
        CommandLine cl =
            CommandLine::parse({"sim", "--seed", std::to_string(std::get<0>(GetParam())), "--size",
                                std::get<1>(GetParam()), "--clock", "2026-12-23 10:00:00"},
                               error);
        ASSERT_EQ(error, "");
        sim = std::make_unique<Simulator>(cl, out, err);
        run("ads unready");
        run("wait 3");
        run("level 1");
        // The drop-in ends and the first lesson waits for the player.
        run("wait 4");
    }
    void run(const std::string& lines) { ASSERT_EQ(SimPlayer::run(*sim, lines), ""); }
    static bool showing(const nlohmann::json& state, const std::string& screen) {
        const nlohmann::json& screens = state["screens"];
        return std::find(screens.begin(), screens.end(), screen) != screens.end();
    }
    // How many cubes of the shape reach under a caption on screen.
    int cubesUnderCaption(const char* path) {
        auto* canvas = sim->game().canvas().getComponent<engine::Canvas>();
        engine::Node* caption = sim->game().canvas().find(path);
        if (!canvas || !caption || !caption->activeInHierarchy()) return -1;
        const engine::UiRect rect = engine::RectTransform::rectOf(*caption);
        // Canvas units have y up; the screen's pixels have it down.
        const float bottom = canvas->canvasToScreen(rect.min).y;
        const engine::Camera& camera = sim->game().camera;
        int under = 0;
        for (const CubeDesp* cube : GameManager::Instance->allCubes) {
            float top = std::numeric_limits<float>::max();
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                      (corner & 4) ? 0.5f : -0.5f);
                top =
                    std::min(top, camera.worldToScreenPoint(cube->node()->transformPoint(local)).y);
            }
            if (top < bottom) ++under;
        }
        return under;
    }
    static bool inShape(const CubeDesp* cube) {
        const auto& shape = GameManager::Instance->allCubes;
        return std::find(shape.begin(), shape.end(), cube) != shape.end();
    }
};

}  // namespace

// Waiting loses nothing: the clock holds while a lesson waits, each tap at the
// tip of the finger takes the cube it points at (the finger finds the part of
// its cube a tap reaches, not a centre another cube hides), and the clock runs
// again once the player has turned the shape and is on their own.
TEST_P(FirstLevel, TheTutorialTeachesAndCannotBeLost) {
    nlohmann::json state = sim->state();
    ASSERT_EQ(state["tutorial"]["step"], 1);
    const int clock = state["timer"].get<int>();
    EXPECT_EQ(cubesUnderCaption("play/tutorial/tutor1 desp"), 0);
    run("wait 200");
    state = sim->state();
    EXPECT_EQ(state["timer"], clock);
    EXPECT_FALSE(showing(state, "revive page"));

    int taps = 0;
    while (state["tutorial"]["step"] == 1 && taps < 12) {
        ASSERT_TRUE(state["tutorial"]["finger"].is_array());
        ASSERT_FALSE(GameManager::Instance->lv1TutorCubes.empty());
        const CubeDesp* pointed = GameManager::Instance->lv1TutorCubes.front();
        const auto& tip = state["tutorial"]["finger"];
        run("tapxy " + std::to_string(tip[0].get<double>()) + " " +
            std::to_string(tip[1].get<double>()));
        ++taps;
        EXPECT_FALSE(inShape(pointed)) << "tap " << taps << " at the finger missed its cube";
        // The shape settles (a triple merges and it slides together), then
        // the finger finds the next cube.
        run("wait 1.5");
        state = sim->state();
    }
    EXPECT_GE(taps, 3);
    ASSERT_EQ(state["tutorial"]["step"], 2);
    EXPECT_EQ(cubesUnderCaption("play/tutorial/tutor2 desp"), 0);
    run("wait 100");
    state = sim->state();
    EXPECT_EQ(state["timer"], clock);

    const auto& size = state["window"]["size"];
    const double w = size[0].get<double>(), h = size[1].get<double>();
    run("drag " + std::to_string(w * 0.3) + " " + std::to_string(h * 0.5) + " " +
        std::to_string(w * 0.7) + " " + std::to_string(h * 0.5) + " 0.4");
    run("wait 3");
    state = sim->state();
    EXPECT_TRUE(state["tutorial"]["step"].is_null());
    EXPECT_LT(state["timer"].get<int>(), clock);
}

INSTANTIATE_TEST_SUITE_P(SeedsAndScreens, FirstLevel,
                         ::testing::Combine(::testing::Values(1, 2, 3, 7),
                                            ::testing::Values("540x960", "1280x720")));

// A player who has turned the shape before but not finished the taps (the
// turning lesson stored as learnt) ends the lesson with the last tap: the
// finger goes and the clock runs again.
TEST(FirstLevelTaps, WithTurningLearntTheClockRunsAfterTheLastTap) {
    std::string error;
    CommandLine cl = CommandLine::parse(
        {"sim", "--seed", "2", "--size", "540x960", "--clock", "2026-12-23 10:00:00"}, error);
    ASSERT_EQ(error, "");
    std::ostringstream out, err;
    Simulator sim(cl, out, err);
    ASSERT_EQ(
        SimPlayer::run(sim, "pref set tutor2_finished int 1\nads unready\nwait 3\nlevel 1\nwait 4"),
        "");
    nlohmann::json state = sim.state();
    ASSERT_EQ(state["tutorial"]["step"], 1);
    for (int taps = 0; taps < 12 && state["tutorial"]["step"] == 1; ++taps) {
        const auto& tip = state["tutorial"]["finger"];
        ASSERT_TRUE(tip.is_array());
        ASSERT_EQ(SimPlayer::run(sim, "tapxy " + std::to_string(tip[0].get<double>()) + " " +
                                          std::to_string(tip[1].get<double>()) + "\nwait 1.5"),
                  "");
        state = sim.state();
    }
    EXPECT_TRUE(state["tutorial"]["step"].is_null());
    EXPECT_TRUE(state["tutorial"]["finger"].is_null());
    const int clock = state["timer"].get<int>();
    ASSERT_EQ(SimPlayer::run(sim, "wait 3"), "");
    EXPECT_LT(sim.state()["timer"].get<int>(), clock);
}
