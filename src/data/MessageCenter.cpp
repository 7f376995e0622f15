#include "data/MessageCenter.h"

namespace game {

void MessageCenter::sendMsgDiamondCntChange(int to) const {
    if (OnCoinCntChange.hasListeners()) OnCoinCntChange.raise(shownCoinCount(to));
}

}  // namespace game
