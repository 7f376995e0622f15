#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/solve/SolvePlayer.h"
#include "board/solve/SolveTable.h"

namespace game {

// One solver run over a range of levels: which catalogue (the shipped one,
// or plain JSON under content/, or an enciphered one under a resources
// folder) and shapes, which levels, how many seeds per level and strategy,
// and how many worker processes.
struct SolveSettings {
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> resources;
    // A folder named "map" holding the shape files.
    std::optional<std::filesystem::path> maps;
    int firstLevel = 1;
    // 0: the catalogue's last level.
    int lastLevel = 0;
    // When not empty, these levels only (the range is ignored).
    std::vector<int> onlyLevels;
    int seeds = 20;
    std::vector<Strategy> strategies = allStrategies();
    // The proving players' seconds a tap: a quick player's pace.
    float thinkSeconds = 1.0f;
    // The frame step of the games (the window's is 1/60 s).
    float frameSeconds = 0.05f;
    // 0: one a hardware thread.
    int processes = 0;
    // Prints how many games are done to the error stream as they finish.
    bool progress = false;
};

// Loads the catalogue, plays every level of the range with every strategy
// and seed (the largest shapes first, spread over the workers) and sums the
// games up. Nothing, with the reason on err, when the catalogue cannot be
// read or the workers fail.
class SolveRun {
public:
    static std::optional<std::vector<SolveTable::Row>> run(const SolveSettings& settings,
                                                           std::ostream& err);
    // The catalogue's level count once it is loaded.
    static int catalogueLevels();
    // "1 seed a strategy", "20 seeds a strategy".
    static std::string seedsText(int seeds);
    // Reads "--levels A-B" or "N"; false when it is neither.
    static bool parseRange(const std::string& text, int& first, int& last);
    // Takes the option at args[i] (and its value) into the settings when it
    // is one of the run's: --levels, --seeds, --strategies, --think, --frame, --jobs,
    // --content, --resources, --maps, --progress. False when it is not; a bad
    // value sets error.
    static bool readOption(const std::vector<std::string>& args, std::size_t& i,
                           SolveSettings& settings, std::string& error);
};

}  // namespace game
