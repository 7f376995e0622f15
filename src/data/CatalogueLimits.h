#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/CatalogueRules.h"
#include "data/Level.h"
#include "data/ShapeText.h"

namespace game {

// The sizes and numbers the game is built and tested to. A catalogue entry
// beyond them could not be played (a box of 30,000 cubes, a clock of 1e30
// seconds, a coordinate where floats stop advancing), so the catalogue check
// refuses it and the game refuses it again when it builds a level.
class CatalogueLimits {
public:
    // Cubes in one level: the biggest shapes hold about 600.
    static constexpr int MaxCubes = 1000;
    // Cells of a box along one side, and of a shape cell from the middle.
    static constexpr int MaxBoxSide = 40;
    static constexpr int MaxCoordinate = 100;
    // Seconds per triple; a level timer above 100000 seconds is untimed.
    static constexpr double MaxTime = 100000;
    // Distinct pictures per triple: never more than one.
    static constexpr double MaxRate = 1;
    // Level numbers the game, the simulator and the command line accept.
    static constexpr int MaxLevelNumber = 1000000;

    // One entry's breaches of the limits, each one line ("box ... holds ...").
    struct Verdict {
        std::vector<std::string> breaches;
        // False when the shape must not be read at all (a path outside map/).
        bool shapeReadable = true;
    };
    static Verdict checkLevel(const nlohmann::json& entry, const std::filesystem::path& mapsFolder);

    // Each a breach line, or empty when the value is within the limits.
    static std::string timeProblem(double time);
    static std::string rateProblem(double rate);
    static std::string sharesProblem(const std::vector<CatalogueRules::Share>& shares, int cubes);
    // maxCubes: MaxCubes but in benchmarks, which build bigger boxes.
    static std::string boxProblem(const CatalogueRules::Box& box, int maxCubes = MaxCubes);
    static std::string shapeIdProblem(std::string_view shapeId);
    static std::string cubesProblem(const std::vector<ShapeCube>& cubes, int maxCubes = MaxCubes);
    static std::string tightenProblem(std::string_view tighten);

    // The game's own check before it builds a level: the first breach of an
    // entry as read (time, rate, tighten, shape id and box size), then of its
    // shape text (cubes, coordinates, item sets for that many cubes). Empty
    // when the level can be built; a shape that cannot be read at all is the
    // build's own error, not a breach.
    static std::string entryProblem(const Level& level, int maxCubes = MaxCubes);
    static std::string shapeProblem(const Level& level, std::string_view shapeText,
                                    int maxCubes = MaxCubes);
};

}  // namespace game
