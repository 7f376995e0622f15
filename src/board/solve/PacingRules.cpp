#include "board/solve/PacingRules.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace game {

std::vector<std::string> PacingRules::breaches(const std::vector<Level>& levels,
                                               const std::vector<SolveTable::Row>& rows) {
    std::vector<std::string> found;
    auto level = [](int number) { return "level " + std::to_string(number) + ": "; };

    std::vector<int> clocks;
    for (const SolveTable::Row& row : rows) {
        clocks.push_back(row.levelSeconds);
        if (row.levelSeconds > LongestClockSeconds)
            found.push_back(level(row.level) + "a clock of " + std::to_string(row.levelSeconds) +
                            " s; the longest is " + std::to_string(LongestClockSeconds) + " s");
        if (row.picturePixels < LeastPicturePixels) {
            char size[32];
            std::snprintf(size, sizeof size, "%.1f", row.picturePixels);
            found.push_back(level(row.level) + "pictures of " + size +
                            " px at 540 x 960; the least is " +
                            std::to_string(static_cast<int>(LeastPicturePixels)) + " px");
        }
    }
    if (!clocks.empty() && clocks.size() == levels.size()) {
        std::sort(clocks.begin(), clocks.end());
        std::size_t mid = clocks.size() / 2;
        double median = clocks.size() % 2 ? clocks[mid] : (clocks[mid - 1] + clocks[mid]) / 2.0;
        if (median > LongestMedianClockSeconds)
            found.push_back("the median clock is " + std::to_string(static_cast<int>(median)) +
                            " s; at most " + std::to_string(LongestMedianClockSeconds) + " s");
    }

    // Shapes: how often, and never twice in a row.
    std::map<std::string, std::vector<int>> uses;
    for (const Level& lv : levels)
        uses[lv.shapeId].push_back(lv.level);
    for (auto& [shape, numbers] : uses) {
        if (static_cast<int>(numbers.size()) > MostUsesOfAShape) {
            std::string list;
            for (int n : numbers)
                list += (list.empty() ? "" : ", ") + std::to_string(n);
            found.push_back("shape " + shape + " is used by " + std::to_string(numbers.size()) +
                            " levels (" + list + "); at most " + std::to_string(MostUsesOfAShape));
        }
        std::sort(numbers.begin(), numbers.end());
        for (std::size_t i = 1; i < numbers.size(); ++i)
            if (numbers[i] == numbers[i - 1] + 1)
                found.push_back("levels " + std::to_string(numbers[i - 1]) + " and " +
                                std::to_string(numbers[i]) + " both use shape " + shape);
    }
    return found;
}

}  // namespace game
