#include "services/StoreDialogOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "services/BackStack.h"

namespace game {

StoreDialogOverlay* StoreDialogOverlay::create(engine::Node& parent,
                                               platform::SandboxStore& store) {
    engine::Node* root = engine::LayoutLoader::load(LayoutPath, parent);
    if (!root) return nullptr;
    auto* overlay = root->addComponent<StoreDialogOverlay>(store);
    overlay->bind();
    overlay->update();
    return overlay;
}

StoreDialogOverlay::~StoreDialogOverlay() {
    BackStack::remove(this);
}

void StoreDialogOverlay::bind() {
    engine::Node& root = *node();
    auto label = [&root](const char* path) -> engine::Text* {
        engine::Node* found = root.find(path);
        if (!found) engine::Log::error(std::string("store dialog layout has no \"") + path + "\"");
        return found ? found->getComponent<engine::Text>() : nullptr;
    };
    productLabel = label("card/product");
    priceLabel = label("card/price");
    const std::pair<const char*, platform::StoreMode> answers[] = {
        {"card/approve", platform::StoreMode::Approve},
        {"card/decline", platform::StoreMode::Decline},
        {"card/cancel", platform::StoreMode::Cancel}};
    for (const auto& [path, choice] : answers) {
        engine::Node* found = root.find(path);
        auto* button = found ? found->getComponent<engine::Button>() : nullptr;
        if (!button) {
            engine::Log::error(std::string("store dialog layout has no button \"") + path + "\"");
            continue;
        }
        button->setOnClick([this, choice = choice] { answer(choice); });
        if (choice == platform::StoreMode::Cancel) cancelButton = button;
    }
}

void StoreDialogOverlay::answer(platform::StoreMode choice) {
    store.confirm(choice);
    // The dialog goes this frame, not the next.
    update();
}

void StoreDialogOverlay::update() {
    auto shown = store.awaitingConfirmation();
    node()->setActive(shown.has_value());
    // Back cancels the purchase.
    BackStack::follow(this, shown.has_value(), BackStack::Layer::StoreDialog,
                      [this] { BackStack::press(cancelButton); });
    if (!shown) return;
    if (productLabel) productLabel->text = shown->product;
    if (priceLabel) priceLabel->text = store.priceText(shown->product);
}

}  // namespace game
