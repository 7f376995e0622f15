#include "screens/home/NoAdButton.h"

#include <algorithm>

#include "board/LevelBoard.h"
#include "data/ApplicationModel.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpendOnce.h"
#include "engine/ui/Text.h"
#include "screens/home/MainPage.h"
#include "screens/home/ShopPage.h"
#include "screens/home/StorePrice.h"
#include "services/AdManager.h"

namespace game {

NoAdButton::NoAdButton() {
    everyButton.push_back(this);
}

NoAdButton::~NoAdButton() {
    everyButton.erase(std::remove(everyButton.begin(), everyButton.end(), this), everyButton.end());
}

void NoAdButton::hideEverySeller() {
    for (NoAdButton* button : everyButton)
        button->node()->setActive(false);
    ShopPage::Instance->hideRemoveAds();
    MainPage::Instance->stackLeftColumn();
}

void NoAdButton::onEnable() {
    engine::Node* self = node();
    if (AdManager::Instance->AdRemoved()) {
        self->setActive(false);
        return;
    }
    if (engine::Node* price = self->find("price"))
        if (auto* text = price->getComponent<engine::Text>())
            text->text = StorePrice::textOf(ProductName, text->text);
    auto* button = self->getComponent<engine::Button>();
    if (!button) button = self->addComponent<engine::Button>();
    button->setOnClick(engine::actOnce([self] {
        // The purchase manager removes the ads; the button goes once that is stored.
        LevelBoard::Instance->Purchase(ProductName, [self] {
            ApplicationModel::afterCommit([self] { self->setActive(false); });
        });
    }));
}

}  // namespace game
