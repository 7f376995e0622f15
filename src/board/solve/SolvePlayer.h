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
// (the floor any level must stand), greedily on the tray as it stands, by
// looking a few taps ahead, counting what each first tap uncovers, or as a
// person would, taking time to find each cube and now and then misjudging.
// The first three prove a level can be won; the person shows how it feels.
enum class Strategy { Random, Greedy, Lookahead, Human };

constexpr std::string_view strategyName(Strategy strategy) {
    switch (strategy) {
        case Strategy::Random:
            return "random";
        case Strategy::Greedy:
            return "greedy";
        case Strategy::Lookahead:
            return "lookahead";
        case Strategy::Human:
            return "human";
    }
    return "";
}
std::optional<Strategy> strategyNamed(std::string_view name);
// Every strategy, the floor first, the person last.
const std::vector<Strategy>& allStrategies();
// The players that prove a level can be won (every one but the person).
constexpr bool provesWinnable(Strategy strategy) {
    return strategy != Strategy::Human;
}

// A player of a solver's game: picks the next board cube to tap among those
// the player can see. Cubes that do not show are never picked.
class SolvePlayer {
public:
    virtual ~SolvePlayer() = default;
    // The cube to tap, or nullptr when no cube shows.
    virtual CubeDesp* choose(BoardSight& sight, const TrayPlan& tray) = 0;
    // Seconds after a tap (or the landing) before the player looks again:
    // the thinking time the game was given, unless the player has a pace of
    // its own.
    virtual float secondsAfterTap(float thinkSeconds) { return thinkSeconds; }
    // Seconds a player with a pace of its own takes to find the cube it just
    // chose, on the board as it stands, whose pictures show this many pixels
    // wide; the tap waits that long. None for the others.
    virtual float secondsToFind(BoardSight&, const TrayPlan&, float) { return 0; }

    static std::unique_ptr<SolvePlayer> make(Strategy strategy, std::uint64_t seed);
};

}  // namespace game
