#include "screens/home/MessageCenter.h"

namespace game {

void MessageCenter::sendMsgDiamondCntChange(int to) {
    if (OnCoinCntChange.hasListeners()) OnCoinCntChange.raise(to);
}

}  // namespace game
