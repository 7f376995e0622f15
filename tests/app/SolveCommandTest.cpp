#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CatalogueSolveCheck.h"
#include "app/CommandLine.h"
#include "app/SolveCommand.h"
#include "engine/render/Png.h"

namespace fs = std::filesystem;

namespace {

struct CommandRun {
    int code;
    std::string out, err;
};

template <typename Command>
CommandRun run(Command command, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = command(args, out, err);
    return {code, out.str(), err.str()};
}

fs::path scratch(const std::string& name) {
    fs::path folder =
        fs::temp_directory_path() / ("tricube_solve_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

}  // namespace

// Three shipped levels, two seeds, two worker processes: every game comes
// back, the JSON names each strategy's results and the curve is drawn.
TEST(SolveCommand, PlaysTheLevelsInWorkersAndWritesJsonAndThePlot) {
    std::string error;
    game::CommandLine cl = game::CommandLine::parse({"solve", "--levels", "1-3"}, error);
    EXPECT_EQ(cl.mode, game::CommandLine::Mode::Solve);
    EXPECT_EQ(cl.rest, (std::vector<std::string>{"--levels", "1-3"}));

    fs::path folder = scratch("plot");
    fs::path plot = folder / "curve.png";
    CommandRun r = run(game::runSolveCommand, {"--levels", "1-3", "--seeds", "2", "--jobs", "2",
                                               "--json", "--plot", plot.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json report = nlohmann::json::parse(r.out);
    ASSERT_EQ(report["levels"].size(), 3u);
    for (auto& level : report["levels"]) {
        EXPECT_EQ(level["strategies"].size(), 4u);
        for (auto& [name, cell] : level["strategies"].items())
            EXPECT_EQ(cell["games"], 2) << name;
    }
    // The tutorial level is won by all, on its 60 s clock.
    EXPECT_EQ(report["levels"][0]["levelSeconds"], 60);
    EXPECT_EQ(report["levels"][0]["strategies"]["random"]["winRate"], 1.0);
    EXPECT_EQ(report["levels"][0]["strategies"]["human"]["clockSeconds"].size(), 2u);
    EXPECT_GT(report["levels"][0]["picturePixels"], 20.0);
    auto picture = engine::loadPng(plot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1600);
    fs::remove_all(folder);

    CommandRun bad = run(game::runSolveCommand, {"--levels", "9-2"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("--levels wants N or A-B, got 9-2"), std::string::npos);
}

// The catalogue check plays the levels once their own rules pass: a level
// whose clock is too short for any player fails it, by name.
TEST(SolveCommand, TheCatalogueCheckFailsALevelNoPlayerCanWin) {
    fs::path folder = scratch("check");
    const fs::path source = TRICUBE_SOURCE_DIR;
    fs::copy(source / "content", folder / "content", fs::copy_options::recursive);
    fs::copy(source / "resources" / "map", folder / "map", fs::copy_options::recursive);
    nlohmann::json levels = nlohmann::json::parse(std::ifstream(folder / "content/levels.json"));
    levels.erase(levels.begin() + 21, levels.end());
    auto write = [&] { std::ofstream(folder / "content/levels.json") << levels.dump(1); };
    write();
    std::vector<std::string> args{"check",
                                  "--content",
                                  (folder / "content").string(),
                                  "--maps",
                                  (folder / "map").string(),
                                  "--quick",
                                  "--jobs",
                                  "2"};

    CommandRun good = run(game::runCatalogueWithSolver, args);
    EXPECT_EQ(good.code, 0) << good.err;
    EXPECT_NE(good.out.find("the solver wins every one of 21 levels"), std::string::npos);

    levels[3]["time"] = 0.3;
    write();
    CommandRun bad = run(game::runCatalogueWithSolver, args);
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("level 4: the best strategy (lookahead) wins 0% of 1 game; it needs "
                           "90%"),
              std::string::npos)
        << bad.err;
    fs::remove_all(folder);
}
