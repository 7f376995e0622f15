#pragma once

#include <utility>
#include <vector>

namespace game {

class GameManager;

// The tray as a player plans with it: how many cubes of each picture stand
// there, pictures in the order they stand. Three of a picture merge and
// leave; seven cubes with no three alike lose the level.
class TrayPlan {
public:
    static constexpr int Slots = 7;

    // The board's tray now; a triple still waiting for its merge has left already.
    static TrayPlan of(const GameManager& board);

    int size() const { return cubes; }
    int freeSlots() const { return Slots - cubes; }
    int count(int type) const;
    // (picture, cubes of it), in tray order.
    const std::vector<std::pair<int, int>>& entries() const { return groups; }
    // The entries with the most cubes first, tray order among equals.
    std::vector<std::pair<int, int>> fullestFirst() const;

    // One cube of a picture joins; true when it makes three, which leave.
    bool add(int type);
    // Seven cubes and no three alike: out of space.
    bool full() const { return cubes >= Slots; }

private:
    std::vector<std::pair<int, int>> groups;
    int cubes = 0;
};

}  // namespace game
