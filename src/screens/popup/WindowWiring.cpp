#include "screens/popup/WindowWiring.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "screens/popup/PopWindow.h"

namespace game {

PopWindow* WindowWiring::attachPop(engine::Node& window, engine::TweenManager& tweens) {
    PopWindow* pop = PopWindow::attach(window, tweens);
    if (!pop->blackBg) {
        if (engine::Node* bg = window.findChild("bg")) {
            pop->blackBg = bg->getComponent<engine::Graphic>();
            pop->init();
        }
    }
    return pop;
}

engine::Node* WindowWiring::need(engine::Node* root, std::string_view path) {
    engine::Node* found = root ? root->find(path) : nullptr;
    if (!found)
        engine::Log::error("window " + (root ? root->name() : std::string("(none)")) + " has no " +
                           std::string(path));
    return found;
}

void WindowWiring::wire(engine::Node* root, std::string_view path, std::function<void()> handler) {
    engine::Node* node = need(root, path);
    if (!node) return;
    auto* button = node->getComponent<engine::Button>();
    if (!button) button = node->addComponent<engine::Button>();
    button->setOnClick(std::move(handler));
}

engine::Text* WindowWiring::text(engine::Node* root, std::string_view path) {
    engine::Node* node = need(root, path);
    if (!node) return nullptr;
    auto* label = node->getComponent<engine::Text>();
    if (!label)
        engine::Log::error("window " + root->name() + ": " + std::string(path) + " is not a text");
    return label;
}

void WindowWiring::setText(engine::Node* root, std::string_view path, const std::string& value) {
    if (engine::Text* label = text(root, path)) label->text = value;
}

void WindowWiring::setActive(engine::Node* root, std::string_view path, bool active) {
    if (engine::Node* node = need(root, path)) node->setActive(active);
}

}  // namespace game
