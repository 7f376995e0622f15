#include "app/Main.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/AnalyticsTool.h"
#include "app/CatalogueSolveCheck.h"
#include "app/CommandLine.h"
#include "app/LayoutShot.h"
#include "app/Simulator.h"
#include "app/SolveCommand.h"
#include "app/WindowLoop.h"
#include "data/CatalogueTool.h"
#include "engine/prefs/PreferenceFileLock.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace game {

namespace {

// The runs that open the player's file: the game (but for a screenshot with
// no --prefs, which plays on values in memory) and a simulator given --prefs.
bool usesPlayerFile(const CommandLine& cl) {
    if (cl.mode == CommandLine::Mode::Play) return cl.prefsFile || !cl.screenshot;
    if (cl.mode == CommandLine::Mode::Sim) return cl.prefsFile.has_value();
    return false;
}

}  // namespace

int runMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "layout") return runLayoutShot({args.begin() + 1, args.end()});
    std::string error;
    CommandLine cl = CommandLine::parse(args, error);
    if (!error.empty()) {
        std::fprintf(stderr, "tricube: %s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    // One game per player file: a second one would lose the first one's writes.
    std::unique_ptr<engine::PreferenceFileLock> lock;
    if (usesPlayerFile(cl)) {
        lock = engine::PreferenceFileLock::acquire(
            engine::defaultPreferencePath(cl.prefsFile.value_or("")), error);
        if (!lock) {
            std::fprintf(stderr, "tricube: %s\n", error.c_str());
            return 3;
        }
    }
    switch (cl.mode) {
        case CommandLine::Mode::Help:
            std::fputs(CommandLine::usage(), stdout);
            return 0;
        // The catalogue's check runs the level solver too.
        case CommandLine::Mode::Catalogue:
            return runCatalogueWithSolver(cl.rest, std::cout, std::cerr);
        case CommandLine::Mode::AnalyticsDump:
            return runAnalyticsDump(cl, std::cout, std::cerr);
        case CommandLine::Mode::Solve:
            return runSolveCommand(cl.rest, std::cout, std::cerr);
        case CommandLine::Mode::Play:
            return runWindow(cl);
        case CommandLine::Mode::Sim:
            return runSimulator(cl);
    }
    return 0;
}

}  // namespace game
