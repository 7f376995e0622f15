#include "board/solve/SolveTable.h"

#include <algorithm>
#include <cstdio>

namespace game {

namespace {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

SolveTable::Cell summarise(Strategy strategy, const std::vector<LevelSolver::Result>& results) {
    SolveTable::Cell cell;
    cell.strategy = strategy;
    cell.games = static_cast<int>(results.size());
    std::vector<double> timeLeft, peaks, taps, cleared, finds;
    double shuffles = 0;
    for (const LevelSolver::Result& r : results) {
        if (r.won()) {
            ++cell.wins;
            timeLeft.push_back(r.timeLeft);
            cell.wonClockSeconds.push_back(r.clockUsed);
        } else {
            ++cell.losses[LevelSolver::endName(r.end)];
        }
        peaks.push_back(r.trayPeak);
        taps.push_back(r.taps);
        cleared.push_back(r.cubes > 0 ? static_cast<double>(r.cleared) / r.cubes : 0.0);
        shuffles += r.shuffles;
        finds.push_back(r.meanFindSeconds);
        cell.clockSeconds.push_back(r.clockUsed);
    }
    if (cell.games > 0) {
        cell.winRate = static_cast<double>(cell.wins) / cell.games;
        cell.meanShuffles = shuffles / cell.games;
    }
    cell.medianTimeLeft = median(timeLeft);
    cell.medianTrayPeak = median(peaks);
    cell.medianTaps = median(taps);
    cell.medianCleared = median(cleared);
    cell.medianFindSeconds = median(finds);
    return cell;
}

}  // namespace

const SolveTable::Cell* SolveTable::Row::cell(Strategy strategy) const {
    for (const Cell& c : cells)
        if (c.strategy == strategy) return &c;
    return nullptr;
}

const SolveTable::Cell& SolveTable::Row::best() const {
    // Later strategies think more; they win ties.
    const Cell* best = nullptr;
    for (const Cell& c : cells)
        if (provesWinnable(c.strategy) && (!best || c.winRate >= best->winRate)) best = &c;
    if (!best) best = &cells.front();
    return *best;
}

void SolveTable::add(int level, Strategy strategy, const LevelSolver::Result& result) {
    games[level][strategy].push_back(result);
}

std::vector<SolveTable::Row> SolveTable::rows() const {
    std::vector<Row> rows;
    for (auto& [level, byStrategy] : games) {
        Row row;
        row.level = level;
        for (Strategy strategy : allStrategies()) {
            auto it = byStrategy.find(strategy);
            if (it == byStrategy.end() || it->second.empty()) continue;
            row.cubes = it->second.front().cubes;
            row.levelSeconds = it->second.front().levelSeconds;
            for (const LevelSolver::Result& r : it->second)
                if (row.picturePixels == 0 || r.picturePixels < row.picturePixels)
                    row.picturePixels = r.picturePixels;
            row.cells.push_back(summarise(strategy, it->second));
        }
        if (row.cells.empty()) continue;
        for (Cell& c : row.cells) {
            bool untimed = row.levelSeconds > 100000 || row.levelSeconds <= 0;
            c.timeMargin = untimed ? 1.0 : c.medianTimeLeft / row.levelSeconds;
            std::vector<double> used;
            for (double seconds : c.clockSeconds)
                used.push_back(untimed ? 0.0 : std::min(1.0, seconds / row.levelSeconds));
            c.medianClockUsed = median(used);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string SolveTable::text(const std::vector<Row>& rows,
                             const std::map<int, double>& difficulty) {
    // Three groups of one column a strategy: wins, the median tray peak and
    // the mean shuffles; then the best strategy's median time left and taps.
    const std::vector<Strategy>& all = allStrategies();
    std::string out;
    char cell[64];
    auto group = [&](const char* title) {
        std::snprintf(cell, sizeof cell, " | %-*s", static_cast<int>(all.size()) * 10 - 1, title);
        out += cell;
    };
    out += "                   ";
    group("wins");
    group("tray peak");
    group("shuffles");
    out += " | best       | human\n";
    out += "level  cubes  clock";
    for (int g = 0; g < 3; ++g) {
        out += " |";
        for (Strategy s : all) {
            std::snprintf(cell, sizeof cell, " %9s", std::string(strategyName(s)).c_str());
            out += cell;
        }
    }
    out += " |  left  taps | clock  find     px";
    out += difficulty.empty() ? "\n" : "  difficulty\n";

    for (const Row& row : rows) {
        std::snprintf(cell, sizeof cell, "%5d  %5d  %5d", row.level, row.cubes, row.levelSeconds);
        out += cell;
        auto column = [&](auto value, const char* format) {
            out += " |";
            for (Strategy s : all) {
                const Cell* c = row.cell(s);
                if (c)
                    std::snprintf(cell, sizeof cell, format, value(*c));
                else
                    std::snprintf(cell, sizeof cell, " %9s", "-");
                out += cell;
            }
        };
        column([](const Cell& c) { return 100 * c.winRate; }, " %8.0f%%");
        column([](const Cell& c) { return c.medianTrayPeak; }, " %9.0f");
        column([](const Cell& c) { return c.meanShuffles; }, " %9.1f");
        const Cell& best = row.best();
        std::snprintf(cell, sizeof cell, " | %4.0fs  %4.0f", best.medianTimeLeft, best.medianTaps);
        out += cell;
        if (const Cell* human = row.cell(Strategy::Human))
            std::snprintf(cell, sizeof cell, " |  %3.0f%%  %3.1fs", 100 * human->medianClockUsed,
                          human->medianFindSeconds);
        else
            std::snprintf(cell, sizeof cell, " |     -     -");
        out += cell;
        std::snprintf(cell, sizeof cell, "  %5.1f", row.picturePixels);
        out += cell;
        if (auto d = difficulty.find(row.level); d != difficulty.end()) {
            std::snprintf(cell, sizeof cell, "  %10.3f", d->second);
            out += cell;
        }
        out += "\n";
    }
    return out;
}

nlohmann::json SolveTable::json(const std::vector<Row>& rows) {
    nlohmann::json levels = nlohmann::json::array();
    for (const Row& row : rows) {
        nlohmann::json strategies = nlohmann::json::object();
        for (const Cell& c : row.cells)
            strategies[std::string(strategyName(c.strategy))] = {
                {"games", c.games},
                {"wins", c.wins},
                {"winRate", c.winRate},
                {"medianTimeLeft", c.medianTimeLeft},
                {"timeMargin", c.timeMargin},
                {"medianTrayPeak", c.medianTrayPeak},
                {"meanShuffles", c.meanShuffles},
                {"medianTaps", c.medianTaps},
                {"medianCleared", c.medianCleared},
                {"medianClockUsed", c.medianClockUsed},
                {"medianFindSeconds", c.medianFindSeconds},
                {"clockSeconds", c.clockSeconds},
                {"wonClockSeconds", c.wonClockSeconds},
                {"losses", c.losses}};
        levels.push_back({{"level", row.level},
                          {"cubes", row.cubes},
                          {"levelSeconds", row.levelSeconds},
                          {"picturePixels", row.picturePixels},
                          {"best", std::string(strategyName(row.best().strategy))},
                          {"strategies", strategies}});
    }
    return levels;
}

}  // namespace game
