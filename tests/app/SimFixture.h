#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"

// The real game in the simulator, its player values in memory, started at a
// seed and a clock of the test's choosing.
struct SimFixture : ::testing::Test {
    std::ostringstream out, err;
    std::unique_ptr<game::Simulator> sim;

    // The seed deals the levels (none: a random one).
    void startSim(std::optional<unsigned long long> seed, const std::string& clock) {
        game::CommandLine cl;
        cl.mode = game::CommandLine::Mode::Sim;
        cl.seed = seed;
        cl.clock = clock;
        sim = std::make_unique<game::Simulator>(cl, out, err);
    }
    void run(const std::string& lines) { ASSERT_EQ(SimPlayer::run(*sim, lines), ""); }
    static bool showing(const nlohmann::json& state, const std::string& screen) {
        const nlohmann::json& screens = state["screens"];
        return std::find(screens.begin(), screens.end(), screen) != screens.end();
    }
};
