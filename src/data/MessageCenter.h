#pragma once

#include <functional>
#include <utility>

#include "data/Event.h"

namespace game {

// Keeps every coin counter in step with the stored coin count: the coin
// setter broadcasts each new count to the counters listening here, less the
// coins that are still flying in. The app owns the one of a run and hands it
// to the player's store, the coin counters and the coin flights.
class MessageCenter {
public:
    using DiamondCntChange = std::function<void(int to)>;

    MessageCenter() = default;
    MessageCenter(const MessageCenter&) = delete;
    MessageCenter& operator=(const MessageCenter&) = delete;

    Event<int> OnCoinCntChange;

    int addCoinCntListener(DiamondCntChange listener) {
        return OnCoinCntChange.add(std::move(listener));
    }
    void removeCoinCntListener(int id) { OnCoinCntChange.remove(id); }

    // Coins already stored but still flying to a counter. Counters show the
    // stored count less these, so they tick up as the coins land.
    int coinsInFlight() const { return inFlight; }
    // Coins taking off (a positive count) or landing (a negative one).
    void addCoinsInFlight(int coins) { inFlight += coins; }
    int shownCoinCount(int stored) const { return stored - inFlight; }

    // Tells every listener the count to show for a stored count `to`, when
    // there is any listener.
    void sendMsgDiamondCntChange(int to) const;

private:
    int inFlight = 0;
};

}  // namespace game
