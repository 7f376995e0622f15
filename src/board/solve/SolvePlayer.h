#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class BoardSight;
class CubeDesp;
class TrayPlan;

// How a solver's player picks its taps: at random among the cubes that show
// (the floor any level must stand), greedily on the tray as it stands, or by
// looking a few taps ahead, counting what each first tap uncovers.
enum class Strategy { Random, Greedy, Lookahead };

constexpr std::string_view strategyName(Strategy strategy) {
    switch (strategy) {
        case Strategy::Random:
            return "random";
        case Strategy::Greedy:
            return "greedy";
        case Strategy::Lookahead:
            return "lookahead";
    }
    return "";
}
std::optional<Strategy> strategyNamed(std::string_view name);
// Every strategy, the floor first.
const std::vector<Strategy>& allStrategies();

// A player of a solver's game: picks the next board cube to tap among those
// the player can see. Cubes that do not show are never picked.
class SolvePlayer {
public:
    virtual ~SolvePlayer() = default;
    // The cube to tap, or nullptr when no cube shows.
    virtual CubeDesp* choose(BoardSight& sight, const TrayPlan& tray) = 0;

    static std::unique_ptr<SolvePlayer> make(Strategy strategy, std::uint64_t seed);
};

}  // namespace game
