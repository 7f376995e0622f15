#pragma once

#include <utility>
#include <vector>

namespace game {

class CubeDesp;
class SlotDesp;

// What the tray holds, counted: its slots (what sits in each now) and its
// list (the cubes on their way in or resting, in tray order). Reads only;
// the tray itself moves the cubes.
class TrayCounts {
public:
    TrayCounts(const std::vector<SlotDesp*>& slots, const std::vector<CubeDesp*>& list)
        : slots(slots), list(list) {}

    // Places of the list still free.
    int emptySlots() const;
    // Slots that hold a cube now, and those that hold none.
    int placedCount() const;
    int emptyCount() const;
    bool isEmpty() const;
    // Kinds of picture among the held cubes.
    int typeCount() const;
    // Held cubes of that picture.
    int countOf(int cubeType) const;
    bool holds(const CubeDesp* cube) const;
    // The count of each type in the list, types in order of appearance.
    std::vector<std::pair<int, int>> typesInList() const;
    // The most frequent type of the list (-1 for none) and its count.
    int mostCommonType(int& mostCount) const;
    // The cube just added to the list makes a whole triple of its type there.
    bool completesTriple(const CubeDesp* added) const;
    // Every slot but none is held and no three held cubes are alike: the
    // next cube has nowhere to go.
    bool isOutOfSpace() const;

private:
    const std::vector<SlotDesp*>& slots;
    const std::vector<CubeDesp*>& list;
};

}  // namespace game
