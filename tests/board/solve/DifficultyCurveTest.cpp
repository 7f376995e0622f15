#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/solve/DifficultyCurve.h"

namespace {

using game::DifficultyCurve;
using game::SolveTable;
using game::Strategy;

// A level whose best strategy wins `bestWins` of 20 games; its difficulty is
// given directly (the rules read only the curve and the win rates).
SolveTable::Row row(int level, double bestWins = 20) {
    SolveTable::Row r;
    r.level = level;
    SolveTable::Cell cell;
    cell.strategy = Strategy::Lookahead;
    cell.games = 20;
    cell.wins = static_cast<int>(bestWins);
    cell.winRate = bestWins / 20;
    r.cells.push_back(cell);
    return r;
}

// Thirty levels that keep the rules: each block of five rises to a harder
// fifth level, the next block starts with a breather and is harder on the
// whole.
std::vector<DifficultyCurve::Point> goodCurve() {
    std::vector<DifficultyCurve::Point> curve;
    for (int level = 1; level <= 30; ++level) {
        int block = (level - 1) / 5, step = (level - 1) % 5;
        double d = 0.2 + 0.06 * block + 0.02 * step + (step == 4 ? 0.1 : 0);
        curve.push_back({level, d, 1, 0.5});
    }
    return curve;
}

std::vector<SolveTable::Row> rows(int count) {
    std::vector<SolveTable::Row> all;
    for (int level = 1; level <= count; ++level)
        all.push_back(row(level));
    return all;
}

}  // namespace

TEST(DifficultyCurve, ACurveThatRisesWithHarderFifthsAndBreathersPasses) {
    EXPECT_EQ(DifficultyCurve::breaches(rows(30), goodCurve()), std::vector<std::string>{});
}

TEST(DifficultyCurve, EachBrokenRuleIsNamed) {
    struct Case {
        const char* name;
        int level;
        double difficulty;
        std::string breach;
    };
    for (const Case& c : std::vector<Case>{
             {"a fifth level no harder than one before it", 10, 0.31,
              "level 10: difficulty 0.310 is not above level 9 (0.320)"},
             {"no breather after a fifth level", 16, 0.55,
              "level 16: difficulty 0.550 is no breather after level 15 (0.500)"},
             {"a block easier than the one before", 13, -0.30,
              "levels 11-15: difficulty 0.248 falls below the five before (0.320)"},
         }) {
        SCOPED_TRACE(c.name);
        auto curve = goodCurve();
        curve[c.level - 1].difficulty = c.difficulty;
        auto found = DifficultyCurve::breaches(rows(30), curve);
        EXPECT_NE(std::find(found.begin(), found.end(), c.breach), found.end())
            << (found.empty() ? "no breach" : found.front());
    }

    // A flat start: every block the same, nothing rises.
    std::vector<DifficultyCurve::Point> flat;
    for (int level = 1; level <= 30; ++level)
        flat.push_back({level, level % 5 == 0 ? 0.5 : 0.4, 1, 0.5});
    EXPECT_EQ(DifficultyCurve::breaches(rows(30), flat),
              std::vector<std::string>{
                  "levels 1-30: difficulty rises from 0.420 to 0.420; it must rise by 0.150"});
}

// Nine wins in ten is the least a level's best strategy may give; with the
// shape check off (the build's quick form) only that rule holds.
TEST(DifficultyCurve, ALevelItsBestStrategyWinsTooRarelyIsNamed) {
    auto all = rows(30);
    all[6] = row(7, 17);
    std::vector<DifficultyCurve::Point> curve = goodCurve();
    curve[4].difficulty = 0;
    const std::string rare =
        "level 7: the best strategy (lookahead) wins 85% of 20 games; it needs 90%";
    auto quick = DifficultyCurve::breaches(all, curve, false);
    EXPECT_EQ(quick, std::vector<std::string>{rare});
    auto full = DifficultyCurve::breaches(all, curve, true);
    EXPECT_EQ(full.front(), rare);
    EXPECT_GT(full.size(), 1u);
    all[6] = row(7, 18);
    EXPECT_EQ(DifficultyCurve::breaches(all, goodCurve(), false), std::vector<std::string>{});
}

// With the human model in the run, every level keeps to its band: the first
// ten won by nearly everyone with the clock felt from level 3, a normal level
// won by most, a fifth level by fewer with most of its clock gone.
TEST(DifficultyCurve, TheHumanModelsBandsAreHeld) {
    auto curve = goodCurve();
    auto inBand = [](DifficultyCurve::Point& p) {
        const DifficultyCurve::Band& band = DifficultyCurve::bandOf(p.level);
        p.humanWinRate = (band.leastWins + band.mostWins) / 2;
        p.humanClockUsed = (band.leastClock + band.mostClock) / 2;
    };
    for (DifficultyCurve::Point& p : curve)
        inBand(p);
    auto humanBreaches = [&](const std::vector<DifficultyCurve::Point>& points) {
        std::vector<std::string> found;
        for (const std::string& b : DifficultyCurve::breaches(rows(30), points))
            if (b.find("human") != std::string::npos) found.push_back(b);
        return found;
    };
    EXPECT_EQ(humanBreaches(curve), std::vector<std::string>{});

    struct Case {
        int level;
        double wins, clock;
        std::string breach;
    };
    for (const Case& c : std::vector<Case>{
             {4, 0.9, 0.7,
              "level 4 (one of the first ten): the human model wins 90%; it must win "
              "95%-100%"},
             {4, 1.0, 0.4,
              "level 4 (one of the first ten): the median human player uses 40% of "
              "the clock; it must use 50%-100%"},
             {12, 1.0, 0.6,
              "level 12 (a normal level): the human model wins 100%; it must win "
              "70%-95%"},
             {12, 0.8, 0.9,
              "level 12 (a normal level): the median human player uses 90% of the "
              "clock; it must use 40%-85%"},
             {20, 0.9, 0.8,
              "level 20 (a fifth level): the human model wins 90%; it must win "
              "50%-80%"},
             {20, 0.6, 0.6,
              "level 20 (a fifth level): the median human player uses 60% of the "
              "clock; it must use 70%-95%"},
         }) {
        SCOPED_TRACE(c.breach);
        auto broken = curve;
        broken[c.level - 1].humanWinRate = c.wins;
        broken[c.level - 1].humanClockUsed = c.clock;
        EXPECT_EQ(humanBreaches(broken), std::vector<std::string>{c.breach});
    }
    // Levels 1 and 2 need only be won.
    auto early = curve;
    early[1].humanClockUsed = 0.1;
    EXPECT_EQ(humanBreaches(early), std::vector<std::string>{});
}
