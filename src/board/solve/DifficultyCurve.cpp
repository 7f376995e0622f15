#include "board/solve/DifficultyCurve.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace game {

namespace {

// Weights of the difficulty: the random player's losses, the greedy
// player's losses and the part of the clock used by the best strategy.
constexpr double RandomWeight = 0.25;
constexpr double GreedyWeight = 0.15;
constexpr double ClockWeight = 0.6;
// With the human model: its losses and the median player's clock use.
constexpr double HumanLossWeight = 0.5;
constexpr double HumanClockWeight = 0.5;

std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100 * share);
    return text;
}

std::string decimal(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

const DifficultyCurve::Band& DifficultyCurve::bandOf(int level) {
    if (level <= FirstLevels) return level < FeltFrom ? FirstUntimed : First;
    return level % Block == 0 ? Fifth : Normal;
}

double DifficultyCurve::difficulty(const SolveTable::Row& row) {
    if (const SolveTable::Cell* human = row.cell(Strategy::Human))
        return HumanLossWeight * (1 - human->winRate) + HumanClockWeight * human->medianClockUsed;
    const SolveTable::Cell& best = row.best();
    const SolveTable::Cell* random = row.cell(Strategy::Random);
    const SolveTable::Cell* greedy = row.cell(Strategy::Greedy);
    double randomLoss = 1 - (random ? random->winRate : best.winRate);
    double greedyLoss = 1 - (greedy ? greedy->winRate : best.winRate);
    double clockUsed = 1 - std::clamp(best.timeMargin, 0.0, 1.0);
    return RandomWeight * randomLoss + GreedyWeight * greedyLoss + ClockWeight * clockUsed;
}

std::vector<DifficultyCurve::Point> DifficultyCurve::of(const std::vector<SolveTable::Row>& rows) {
    std::vector<Point> curve;
    for (const SolveTable::Row& row : rows) {
        Point p{row.level, difficulty(row), row.best().winRate, row.best().timeMargin};
        if (const SolveTable::Cell* human = row.cell(Strategy::Human)) {
            p.humanWinRate = human->winRate;
            p.humanClockUsed = human->medianClockUsed;
        }
        curve.push_back(p);
    }
    return curve;
}

std::vector<std::string> DifficultyCurve::breaches(const std::vector<SolveTable::Row>& rows,
                                                   const std::vector<Point>& curve,
                                                   bool checkShape) {
    std::vector<std::string> found;
    for (const SolveTable::Row& row : rows) {
        const SolveTable::Cell& best = row.best();
        if (best.winRate + 1e-9 < LeastBestWinRate)
            found.push_back("level " + std::to_string(row.level) + ": the best strategy (" +
                            std::string(strategyName(best.strategy)) + ") wins " +
                            percent(best.winRate) + " of " + std::to_string(best.games) +
                            (best.games == 1 ? " game" : " games") + "; it needs " +
                            percent(LeastBestWinRate));
    }
    if (!checkShape) return found;

    // The human model's bands.
    for (const Point& p : curve) {
        if (p.humanWinRate < 0) continue;
        const Band& band = bandOf(p.level);
        std::string where = "level " + std::to_string(p.level) + " (" + band.name + "): ";
        if (p.humanWinRate + 1e-9 < band.leastWins || p.humanWinRate - 1e-9 > band.mostWins)
            found.push_back(where + "the human model wins " + percent(p.humanWinRate) +
                            "; it must win " + percent(band.leastWins) + "-" +
                            percent(band.mostWins));
        if (p.humanClockUsed + 1e-9 < band.leastClock || p.humanClockUsed - 1e-9 > band.mostClock)
            found.push_back(where + "the median human player uses " + percent(p.humanClockUsed) +
                            " of the clock; it must use " + percent(band.leastClock) + "-" +
                            percent(band.mostClock));
    }

    std::map<int, double> d;
    for (const Point& p : curve)
        d[p.level] = p.difficulty;
    auto has = [&](int level) { return d.count(level) > 0; };

    // The rise, five levels at a time.
    std::vector<double> blockMeans;
    for (int first = 1; first + Block - 1 <= RisingLevels; first += Block) {
        double sum = 0;
        bool complete = true;
        for (int level = first; level < first + Block; ++level) {
            complete = complete && has(level);
            if (complete) sum += d[level];
        }
        if (!complete) break;
        double mean = sum / Block;
        if (!blockMeans.empty() && mean + BlockSlack < blockMeans.back())
            found.push_back("levels " + std::to_string(first) + "-" +
                            std::to_string(first + Block - 1) + ": difficulty " + decimal(mean) +
                            " falls below the five before (" + decimal(blockMeans.back()) + ")");
        blockMeans.push_back(mean);
    }
    if (blockMeans.size() == RisingLevels / Block &&
        blockMeans.back() < blockMeans.front() + LeastRise)
        found.push_back("levels 1-" + std::to_string(RisingLevels) + ": difficulty rises from " +
                        decimal(blockMeans.front()) + " to " + decimal(blockMeans.back()) +
                        "; it must rise by " + decimal(LeastRise));

    // The harder fifth level and the breather after it.
    for (auto& [level, value] : d) {
        if (level % Block != 0) continue;
        for (int before = level - Block + 1; before < level; ++before)
            if (has(before) && d[before] >= value)
                found.push_back("level " + std::to_string(level) + ": difficulty " +
                                decimal(value) + " is not above level " + std::to_string(before) +
                                " (" + decimal(d[before]) + ")");
        // The first ten are all won by nearly everyone; the breathers start after them.
        if (level > FirstLevels && has(level + 1) && d[level + 1] >= value)
            found.push_back("level " + std::to_string(level + 1) + ": difficulty " +
                            decimal(d[level + 1]) + " is no breather after level " +
                            std::to_string(level) + " (" + decimal(value) + ")");
    }
    return found;
}

nlohmann::json DifficultyCurve::json(const std::vector<Point>& curve) {
    nlohmann::json points = nlohmann::json::array();
    for (const Point& p : curve)
        points.push_back({{"level", p.level},
                          {"difficulty", p.difficulty},
                          {"bestWinRate", p.bestWinRate},
                          {"timeMargin", p.timeMargin},
                          {"humanWinRate", p.humanWinRate},
                          {"humanClockUsed", p.humanClockUsed}});
    return points;
}

}  // namespace game
