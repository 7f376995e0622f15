#include "app/Main.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CatalogueSolveCheck.h"
#include "app/CommandLine.h"
#include "app/LayoutShot.h"
#include "app/Simulator.h"
#include "app/SolveCommand.h"
#include "app/WindowLoop.h"

namespace game {

int runMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "layout") return runLayoutShot({args.begin() + 1, args.end()});
    std::string error;
    CommandLine cl = CommandLine::parse(args, error);
    if (!error.empty()) {
        std::fprintf(stderr, "tricube: %s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    switch (cl.mode) {
        case CommandLine::Mode::Help:
            std::fputs(CommandLine::usage(), stdout);
            return 0;
        // ---- the catalogue tools; its check runs the level solver too ----
        case CommandLine::Mode::Catalogue:
            return runCatalogueWithSolver(cl.rest, std::cout, std::cerr);
        case CommandLine::Mode::Solve:
            return runSolveCommand(cl.rest, std::cout, std::cerr);
            // ---- end of the catalogue tools and the level solver ----
        case CommandLine::Mode::Play:
            return runWindow(cl);
        case CommandLine::Mode::Sim:
            return runSimulator(cl);
    }
    return 0;
}

}  // namespace game
