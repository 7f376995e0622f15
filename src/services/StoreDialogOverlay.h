#pragma once

#include <string>

#include "engine/core/Component.h"
#include "platform/SandboxStore.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

// Draws the sandbox store's own confirm dialog as interface nodes: the
// product, its price, and approve, decline and cancel. It is the store's
// sheet, not the game's: the scene puts it as the last child of the canvas,
// above every screen, and it takes every tap while it shows.
//
// Children found by path: "card/product", "card/price", "card/approve",
// "card/decline", "card/cancel".
class StoreDialogOverlay : public engine::Component {
public:
    static constexpr const char* LayoutPath = "layouts/store_dialog.json";

    explicit StoreDialogOverlay(platform::SandboxStore& store) : store(store) {}
    ~StoreDialogOverlay() override;

    // Builds the layout as the last child of parent, with the overlay on its
    // root; nullptr when the layout could not be built.
    static StoreDialogOverlay* create(engine::Node& parent, platform::SandboxStore& store);

    // Follows the store: shows the purchase waiting for an answer, if any.
    // Called once a frame after the store's update.
    void update();

private:
    void bind();
    void answer(platform::StoreMode choice);

    platform::SandboxStore& store;
    engine::Text* productLabel = nullptr;
    engine::Text* priceLabel = nullptr;
    engine::Button* cancelButton = nullptr;
};

}  // namespace game
