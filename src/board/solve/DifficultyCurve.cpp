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

double DifficultyCurve::difficulty(const SolveTable::Row& row) {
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
    for (const SolveTable::Row& row : rows)
        curve.push_back({row.level, difficulty(row), row.best().winRate, row.best().timeMargin});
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
        if (has(level + 1) && d[level + 1] >= value)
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
                          {"timeMargin", p.timeMargin}});
    return points;
}

}  // namespace game
