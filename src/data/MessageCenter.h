#pragma once

#include <functional>
#include <utility>

#include "data/Event.h"

namespace game {

// Keeps every coin counter in step with the stored coin count: the coin
// setter broadcasts each new count to the listeners here, less the coins that
// are still flying in.
class MessageCenter {
public:
    using DiamondCntChange = std::function<void(int to)>;

    static inline Event<int> OnCoinCntChange;

    static int addCoinCntListener(DiamondCntChange listener) {
        return OnCoinCntChange.add(std::move(listener));
    }
    static void removeCoinCntListener(int id) { OnCoinCntChange.remove(id); }

    // Coins already stored but still flying to a counter. Counters show the
    // stored count less these, so they tick up as the coins land.
    static inline int coinsInFlight = 0;
    static int shownCoinCount(int stored) { return stored - coinsInFlight; }

    // Tells every listener the count to show for a stored count `to`, when
    // there is any listener.
    static void sendMsgDiamondCntChange(int to);
};

}  // namespace game
