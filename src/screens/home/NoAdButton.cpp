#include "screens/home/NoAdButton.h"

#include "board/LevelBoard.h"
#include "data/ApplicationModel.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpendOnce.h"
#include "engine/ui/Text.h"
#include "screens/home/StorePrice.h"
#include "services/AdManager.h"

namespace game {

void NoAdButton::onEnable() {
    engine::Node* self = node();
    if (AdManager::Instance && AdManager::Instance->AdRemoved()) {
        self->setActive(false);
        return;
    }
    if (engine::Node* price = self->find("price"))
        if (auto* text = price->getComponent<engine::Text>())
            text->text = StorePrice::textOf(ProductName, text->text);
    auto* button = self->getComponent<engine::Button>();
    if (!button) button = self->addComponent<engine::Button>();
    button->setOnClick(engine::actOnce([self] {
        if (!LevelBoard::Instance) {
            engine::Log::error("no board to buy Remove Ads with");
            return;
        }
        // The purchase manager removes the ads; the button goes once that is stored.
        LevelBoard::Instance->Purchase(ProductName, [self] {
            ApplicationModel::afterCommit([self] { self->setActive(false); });
        });
    }));
}

}  // namespace game
