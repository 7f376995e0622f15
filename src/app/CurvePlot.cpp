#include "app/CurvePlot.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/PlotCanvas.h"
#include "engine/render/Png.h"

namespace game {

namespace {

constexpr int Width = 1600;
constexpr int Height = 1000;
// The charts' area inside the picture: two panels, one above the other.
constexpr float Left = 70, Right = 30, Top = 96, Bottom = 50, Gap = 84;

const glm::u8vec4 Paper{255, 255, 255, 255};
const glm::u8vec4 Ink{40, 44, 52, 255};
const glm::u8vec4 Grid{225, 228, 234, 255};
const glm::u8vec4 FifthMark{255, 236, 214, 255};
const glm::u8vec4 BandShade{214, 234, 248, 255};
const glm::u8vec4 RandomColour{231, 76, 60, 255};
const glm::u8vec4 GreedyColour{243, 156, 18, 255};
const glm::u8vec4 LookaheadColour{39, 174, 96, 255};
const glm::u8vec4 HumanColour{20, 60, 140, 255};
const glm::u8vec4 MarginColour{52, 152, 219, 255};
const glm::u8vec4 DifficultyColour{110, 50, 160, 255};

glm::u8vec4 colourOf(Strategy strategy) {
    switch (strategy) {
        case Strategy::Random:
            return RandomColour;
        case Strategy::Greedy:
            return GreedyColour;
        case Strategy::Lookahead:
            return LookaheadColour;
        case Strategy::Human:
            return HumanColour;
    }
    return Ink;
}

struct Entry {
    std::string name;
    glm::u8vec4 colour;
};

// One chart of shares (0 to 1) per level.
class Panel {
public:
    Panel(PlotCanvas& canvas, int first, int last, float top, float height)
        : canvas(canvas), first(first), top(top), height(height) {
        step = (Width - Left - Right) / static_cast<float>(std::max(1, last - first + 1));
    }
    float x(int level) const { return Left + (static_cast<float>(level - first) + 0.5f) * step; }
    float y(double share) const {
        return top + height * (1.0f - static_cast<float>(std::clamp(share, 0.0, 1.0)));
    }
    // A level's column shaded between two shares.
    void shade(int level, double low, double high, glm::u8vec4 colour) {
        canvas.box({x(level) - step / 2, y(high)}, {step, y(low) - y(high)}, colour);
    }
    void frame(int last, const std::string& title, const std::vector<Entry>& legend) {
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
            canvas.line({x(level), top + height}, {x(level), top + height + 6}, 1, Ink);
            canvas.text(std::to_string(level), {x(level), top + height + 18}, 14, Ink, 0);
        }
        canvas.line({Left, top + height}, {Width - Right, top + height}, 1.5f, Ink);
        canvas.line({Left, top}, {Left, top + height}, 1.5f, Ink);
        canvas.text(title, {Left, top - 30}, 17, Ink);
        float lx = Left + 9.5f * static_cast<float>(title.size()) + 30;
        for (const Entry& entry : legend) {
            canvas.box({lx, top - 35}, {22, 10}, entry.colour);
            canvas.text(entry.name, {lx + 28, top - 30}, 15, Ink);
            lx += 40 + 8.5f * static_cast<float>(entry.name.size());
        }
    }
    // One line a series, a dot a level; levels without a value are skipped.
    void series(const std::vector<int>& levels, const std::function<double(std::size_t)>& share,
                glm::u8vec4 colour, float width) {
        for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
            double a = share(i), b = share(i + 1);
            if (a >= 0 && b >= 0)
                canvas.line({x(levels[i]), y(a)}, {x(levels[i + 1]), y(b)}, width, colour);
        }
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (share(i) >= 0) canvas.dot({x(levels[i]), y(share(i))}, width, colour);
    }

private:
    PlotCanvas& canvas;
    int first;
    float top, height, step = 1;
};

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
    const float panelHeight = (Height - Top - Bottom - Gap) / 2;
    Panel wins(canvas, first, last, Top, panelHeight);
    Panel clock(canvas, first, last, Top + panelHeight + Gap, panelHeight);
    std::vector<int> levels;
    for (const SolveTable::Row& row : rows)
        levels.push_back(row.level);
    const bool human = rows.front().cell(Strategy::Human) != nullptr;
    const bool withCurve = curve.size() == rows.size();

    // Every fifth level is marked; with the human model its bands are shaded.
    for (int level : levels) {
        if (level % DifficultyCurve::Block == 0) {
            wins.shade(level, 0, 1, FifthMark);
            clock.shade(level, 0, 1, FifthMark);
        }
        if (!human) continue;
        const DifficultyCurve::Band& band = DifficultyCurve::bandOf(level);
        wins.shade(level, band.leastWins, band.mostWins, BandShade);
        clock.shade(level, band.leastClock, band.mostClock, BandShade);
    }

    std::vector<Entry> winLegend;
    for (Strategy strategy : allStrategies()) {
        if (!rows.front().cell(strategy)) continue;
        wins.series(
            levels,
            [&](std::size_t i) {
                const SolveTable::Cell* c = rows[i].cell(strategy);
                return c ? c->winRate : -1.0;
            },
            colourOf(strategy), strategy == Strategy::Human ? 2.5f : 1.5f);
        winLegend.push_back({std::string(strategyName(strategy)), colourOf(strategy)});
    }
    if (human) winLegend.push_back({"human band", BandShade});
    winLegend.push_back({"every fifth level", FifthMark});

    std::vector<Entry> clockLegend;
    if (human) {
        clock.series(
            levels,
            [&](std::size_t i) {
                const SolveTable::Cell* c = rows[i].cell(Strategy::Human);
                return c ? c->medianClockUsed : -1.0;
            },
            HumanColour, 2.5f);
        clockLegend.push_back({"clock used (median human)", HumanColour});
        clockLegend.push_back({"human band", BandShade});
    } else {
        clock.series(
            levels, [&](std::size_t i) { return 1 - rows[i].best().timeMargin; }, MarginColour,
            1.5f);
        clockLegend.push_back({"clock used (best)", MarginColour});
    }
    if (withCurve) {
        clock.series(
            levels, [&](std::size_t i) { return curve[i].difficulty; }, DifficultyColour, 2.0f);
        clockLegend.push_back({"difficulty", DifficultyColour});
    }

    canvas.text("Tricube levels " + std::to_string(first) + "-" + std::to_string(last) +
                    ": how the solver and the human model fare",
                {Left, 26}, 22, Ink);
    wins.frame(last, "games won", winLegend);
    clock.frame(last, "clock", clockLegend);

    if (!engine::savePng(canvas.image(), file)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace game
