#include "screens/home/CoinController.h"

#include <cmath>
#include <cstdio>

#include "data/ApplicationModel.h"
#include "data/MessageCenter.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/home/MainPage.h"

namespace game {

std::string CoinController::coinText(int count) {
    if (count <= 9998) return std::to_string(count);
    // One decimal, halves rounded away from zero as a number pattern would.
    double tenths = std::round(double(count) / 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.1fK", tenths / 10.0);
    return text;
}

void CoinController::bind() {
    bound = true;
    if (engine::Node* count = node()->find("count"))
        textNumber = count->getComponent<engine::Text>();
    if (!textNumber) textNumber = node()->getComponent<engine::Text>();
    if (engine::Node* plus = node()->find("plus"))
        if (auto* button = plus->getComponent<engine::Button>())
            button->setOnClick([this] { OnPlusClick(); });
}

void CoinController::onEnable() {
    if (!bound) bind();
    onCoinChanged(coinCounters.shownCoinCount(ApplicationModel::CoinCnt()));
    if (!listener)
        listener = coinCounters.addCoinCntListener([this](int to) { onCoinChanged(to); });
}

void CoinController::onDisable() {
    if (listener) coinCounters.removeCoinCntListener(listener);
    listener = 0;
}

void CoinController::onCoinChanged(int to) {
    if (textNumber) textNumber->text = coinText(to);
}

void CoinController::OnPlusClick() {
    if (onPlus)
        onPlus();
    else
        MainPage::Instance->OnShopCarClick();
}

}  // namespace game
