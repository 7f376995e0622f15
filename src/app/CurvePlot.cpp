#include "app/CurvePlot.h"

#include <algorithm>
#include <cstdio>

#include "app/PlotCanvas.h"
#include "engine/render/Png.h"

namespace game {

namespace {

constexpr int Width = 1600;
constexpr int Height = 640;
// The chart's area inside the picture.
constexpr float Left = 70, Right = 30, Top = 70, Bottom = 60;

const glm::u8vec4 Paper{255, 255, 255, 255};
const glm::u8vec4 Ink{40, 44, 52, 255};
const glm::u8vec4 Grid{225, 228, 234, 255};
const glm::u8vec4 FifthBand{255, 236, 214, 255};
const glm::u8vec4 RandomColour{231, 76, 60, 255};
const glm::u8vec4 GreedyColour{243, 156, 18, 255};
const glm::u8vec4 LookaheadColour{39, 174, 96, 255};
const glm::u8vec4 MarginColour{52, 120, 219, 255};
const glm::u8vec4 DifficultyColour{110, 50, 160, 255};

glm::u8vec4 colourOf(Strategy strategy) {
    switch (strategy) {
        case Strategy::Random:
            return RandomColour;
        case Strategy::Greedy:
            return GreedyColour;
        case Strategy::Lookahead:
            return LookaheadColour;
    }
    return Ink;
}

}  // namespace

bool CurvePlot::write(const std::vector<SolveTable::Row>& rows,
                      const std::vector<DifficultyCurve::Point>& curve, const std::string& file,
                      std::string& error) {
    if (rows.empty()) {
        error = "nothing to plot";
        return false;
    }
    PlotCanvas canvas(Width, Height, Paper);
    const int first = rows.front().level, last = rows.back().level;
    const float chartWidth = Width - Left - Right, chartHeight = Height - Top - Bottom;
    const float step = chartWidth / static_cast<float>(std::max(1, last - first + 1));
    auto x = [&](int level) { return Left + (static_cast<float>(level - first) + 0.5f) * step; };
    auto y = [&](double share) {
        return Top + chartHeight * (1.0f - static_cast<float>(std::clamp(share, 0.0, 1.0)));
    };

    // Every fifth level stands on a band; the grid every tenth of the height.
    for (const SolveTable::Row& row : rows)
        if (row.level % DifficultyCurve::Block == 0)
            canvas.box({x(row.level) - step / 2, Top}, {step, chartHeight}, FifthBand);
    for (int tenth = 0; tenth <= 10; ++tenth) {
        float gy = y(tenth / 10.0);
        canvas.line({Left, gy}, {Width - Right, gy}, 1, Grid);
        char label[8];
        std::snprintf(label, sizeof label, "%d%%", tenth * 10);
        canvas.text(label, {Left - 8, gy}, 14, Ink, 1);
    }
    int tick = last - first >= 60 ? 10 : 5;
    for (int level = first; level <= last; ++level) {
        if (level % tick != 0 && level != first) continue;
        canvas.line({x(level), Top + chartHeight}, {x(level), Top + chartHeight + 6}, 1, Ink);
        canvas.text(std::to_string(level), {x(level), Top + chartHeight + 18}, 14, Ink, 0);
    }
    canvas.line({Left, Top + chartHeight}, {Width - Right, Top + chartHeight}, 1.5f, Ink);
    canvas.line({Left, Top}, {Left, Top + chartHeight}, 1.5f, Ink);

    // One line a series, a dot a level.
    auto series = [&](auto share, glm::u8vec4 colour, float width) {
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            canvas.line({x(rows[i].level), y(share(i))}, {x(rows[i + 1].level), y(share(i + 1))},
                        width, colour);
        for (std::size_t i = 0; i < rows.size(); ++i)
            canvas.dot({x(rows[i].level), y(share(i))}, width, colour);
    };
    for (Strategy strategy : allStrategies()) {
        if (!rows.front().cell(strategy)) continue;
        series(
            [&](std::size_t i) {
                const SolveTable::Cell* c = rows[i].cell(strategy);
                return c ? c->winRate : 0.0;
            },
            colourOf(strategy), 1.5f);
    }
    series([&](std::size_t i) { return rows[i].best().timeMargin; }, MarginColour, 1.5f);
    if (curve.size() == rows.size())
        series([&](std::size_t i) { return curve[i].difficulty; }, DifficultyColour, 3.0f);

    // Title and legend above the chart.
    canvas.text("Tricube levels " + std::to_string(first) + "-" + std::to_string(last) +
                    ": how the solver fares",
                {Left, 24}, 22, Ink);
    struct Entry {
        std::string name;
        glm::u8vec4 colour;
    };
    std::vector<Entry> legend;
    for (Strategy strategy : allStrategies())
        if (rows.front().cell(strategy))
            legend.push_back({std::string(strategyName(strategy)) + " wins", colourOf(strategy)});
    legend.push_back({"clock left (best)", MarginColour});
    legend.push_back({"difficulty", DifficultyColour});
    legend.push_back({"every fifth level", FifthBand});
    float lx = Left;
    for (const Entry& entry : legend) {
        canvas.box({lx, 46}, {22, 10}, entry.colour);
        canvas.text(entry.name, {lx + 28, 51}, 15, Ink);
        lx += 40 + 9.0f * static_cast<float>(entry.name.size());
    }

    if (!engine::savePng(canvas.image(), file)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace game
