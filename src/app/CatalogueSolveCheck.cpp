#include "app/CatalogueSolveCheck.h"

#include <chrono>

#include "app/SolveRun.h"
#include "board/solve/DifficultyCurve.h"
#include "board/solve/PacingRules.h"
#include "data/ApplicationModel.h"
#include "data/CatalogueTool.h"

namespace game {

namespace {

// The build's quick form: one game a level, only that each level can be won:
// the tray-state player first, the lookahead where it loses.
constexpr int QuickSeeds = 1;
// Its games step frames of 0.1 s: the tray and the clock come out the same
// as at 1/60 s, in less time.
constexpr float QuickFrameSeconds = 0.1f;

// Plays the levels the tray-state player did not win every time again with
// the lookahead, and adds its games to those levels' rows.
bool withLookaheadWhereGreedyLost(SolveSettings settings, std::vector<SolveTable::Row>& rows,
                                  std::ostream& err) {
    settings.onlyLevels.clear();
    for (const SolveTable::Row& row : rows)
        if (row.best().winRate < DifficultyCurve::LeastBestWinRate)
            settings.onlyLevels.push_back(row.level);
    if (settings.onlyLevels.empty()) return true;
    settings.strategies = {Strategy::Lookahead};
    auto again = SolveRun::run(settings, err);
    if (!again) return false;
    for (SolveTable::Row& row : rows)
        for (const SolveTable::Row& other : *again)
            if (other.level == row.level)
                row.cells.insert(row.cells.end(), other.cells.begin(), other.cells.end());
    return true;
}

}  // namespace

int runCatalogueWithSolver(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
    std::size_t verb = !args.empty() && args[0] == "catalogue" ? 1 : 0;
    if (verb >= args.size() || args[verb] != "check") return runCatalogueCommand(args, out, err);

    // The catalogue tool's own arguments, and the solver's.
    std::vector<std::string> toolArgs(args.begin(), args.begin() + verb + 1);
    SolveSettings settings;
    bool quick = false, solve = true, seedsGiven = false, frameGiven = false;
    for (std::size_t i = verb + 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--quick") {
            quick = true;
            continue;
        }
        if (a == "--no-solve") {
            solve = false;
            continue;
        }
        if (a == "--content" || a == "--resources" || a == "--maps") {
            toolArgs.push_back(a);
            if (i + 1 < args.size()) toolArgs.push_back(args[i + 1]);
        }
        std::string error;
        if (a == "--seeds") seedsGiven = true;
        if (a == "--frame") frameGiven = true;
        if (SolveRun::readOption(args, i, settings, error)) {
            if (!error.empty()) {
                err << "catalogue: " << error << "\n";
                return 2;
            }
            continue;
        }
        toolArgs.push_back(a);
    }
    int checked = runCatalogueCommand(toolArgs, out, err);
    if (checked != 0 || !solve) return checked;

    if (quick) {
        settings.strategies = {Strategy::Greedy};
        if (!seedsGiven) settings.seeds = QuickSeeds;
        if (!frameGiven) settings.frameSeconds = QuickFrameSeconds;
    }
    auto started = std::chrono::steady_clock::now();
    auto rows = SolveRun::run(settings, err);
    if (!rows) return 1;
    if (quick && !withLookaheadWhereGreedyLost(settings, *rows, err)) return 1;
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::vector<DifficultyCurve::Point> curve = DifficultyCurve::of(*rows);
    std::vector<std::string> breaches = DifficultyCurve::breaches(*rows, curve, !quick);
    for (const std::string& breach : PacingRules::breaches(ApplicationModel::levels(), *rows))
        breaches.push_back(breach);
    for (const std::string& breach : breaches)
        err << breach << "\n";
    char timing[64];
    std::snprintf(timing, sizeof timing, "%.1f s", seconds);
    if (!breaches.empty()) {
        err << "catalogue: the solver found " << breaches.size() << " breach"
            << (breaches.size() == 1 ? "" : "es") << " (" << SolveRun::seedsText(settings.seeds)
            << ", " << timing << ")\n";
        return 1;
    }
    out << "catalogue: the solver wins every one of " << rows->size() << " levels"
        << (quick ? "" : " and the difficulty curve keeps its rules") << " ("
        << SolveRun::seedsText(settings.seeds) << ", " << timing << ")\n";
    return 0;
}

}  // namespace game
