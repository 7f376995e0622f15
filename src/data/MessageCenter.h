#pragma once

#include <functional>
#include <utility>

#include "data/Event.h"

namespace game {

// Keeps every coin counter in step with the stored coin count: the coin
// setter broadcasts each new count to the listeners here.
class MessageCenter {
public:
    using DiamondCntChange = std::function<void(int to)>;

    static inline Event<int> OnCoinCntChange;

    static int addCoinCntListener(DiamondCntChange listener) {
        return OnCoinCntChange.add(std::move(listener));
    }
    static void removeCoinCntListener(int id) { OnCoinCntChange.remove(id); }

    // Tells every listener the new coin count, when there is any.
    static void sendMsgDiamondCntChange(int to);
};

}  // namespace game
