#include "app/SolveCommand.h"

#include <chrono>
#include <map>

#include "app/CurvePlot.h"
#include "app/SolveRun.h"
#include "board/solve/DifficultyCurve.h"

namespace game {

namespace {

constexpr const char* Usage =
    "usage: tricube solve [--levels A-B] [--seeds N] [--strategies random,greedy,lookahead,human]\n"
    "                     [--think SECONDS] [--frame SECONDS] [--jobs N]\n"
    "                     [--content DIR | --resources DIR]\n"
    "                     [--maps DIR] [--json] [--plot FILE.png] [--progress]\n";

}  // namespace

int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SolveSettings settings;
    bool json = false;
    std::string plot;
    std::size_t i = 0;
    if (i < args.size() && args[i] == "solve") ++i;
    for (; i < args.size(); ++i) {
        std::string error;
        if (SolveRun::readOption(args, i, settings, error)) {
            if (error.empty()) continue;
            err << "solve: " << error << "\n" << Usage;
            return 2;
        }
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--plot" && i + 1 < args.size()) {
            plot = args[++i];
        } else {
            err << "solve: unknown argument " << args[i] << "\n" << Usage;
            return 2;
        }
    }

    auto started = std::chrono::steady_clock::now();
    auto rows = SolveRun::run(settings, err);
    if (!rows) return 1;
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::vector<DifficultyCurve::Point> curve = DifficultyCurve::of(*rows);

    if (json) {
        nlohmann::json report = {{"seeds", settings.seeds},
                                 {"thinkSeconds", settings.thinkSeconds},
                                 {"seconds", seconds},
                                 {"levels", SolveTable::json(*rows)},
                                 {"difficulty", DifficultyCurve::json(curve)}};
        out << report.dump(1) << "\n";
    } else {
        std::map<int, double> difficulty;
        for (const DifficultyCurve::Point& p : curve)
            difficulty[p.level] = p.difficulty;
        out << SolveTable::text(*rows, difficulty);
        out << "solve: " << rows->size() << " levels, " << SolveRun::seedsText(settings.seeds)
            << ", " << settings.thinkSeconds << " s a tap, in " << seconds << " s\n";
    }
    if (!plot.empty()) {
        std::string error;
        if (!CurvePlot::write(*rows, curve, plot, error)) {
            err << "solve: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace game
