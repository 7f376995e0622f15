#include "screens/home/SettingToggles.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "screens/popup/WindowWiring.h"

namespace game {

namespace {
constexpr float Gap = 10.0f;
}

SettingToggles::SettingToggles(engine::Node& content, float top, float bottomMargin)
    : content(content), top(top), bottomMargin(bottomMargin) {}

void SettingToggles::addToggle(const std::string& name, const std::string& caption,
                               std::function<bool()> read, std::function<void(bool)> write) {
    engine::Node* row = engine::LayoutLoader::load("layouts/setting_toggle.json", content);
    if (!row) {
        engine::Log::error("settings: no row for " + name);
        return;
    }
    row->setName(name);
    WindowWiring::setText(row, "caption", caption);
    stack.push_back(row);
    toggles.push_back({row, std::move(read), std::move(write)});
}

void SettingToggles::addEntry(const std::string& name) {
    if (engine::Node* entry = WindowWiring::need(&content, name)) stack.push_back(entry);
}

void SettingToggles::wire() {
    for (size_t i = 0; i < toggles.size(); ++i) {
        auto* button = toggles[i].row->getComponent<engine::Button>();
        if (!button) button = toggles[i].row->addComponent<engine::Button>();
        button->setOnClick([this, i] {
            toggles[i].write(!toggles[i].read());
            showAll();
        });
    }
}

void SettingToggles::showAll() {
    for (Toggle& toggle : toggles) {
        bool on = toggle.read();
        WindowWiring::setActive(toggle.row, "on", on);
        WindowWiring::setActive(toggle.row, "off", !on);
    }
}

void SettingToggles::layOut() {
    // Entries hang from the panel's top edge, one under the other.
    float y = top;
    for (engine::Node* entry : stack) {
        if (!entry->activeSelf()) continue;
        auto* rect = entry->getComponent<engine::RectTransform>();
        if (!rect) continue;
        float height = rect->sizeDelta.y;
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->pivot = {0.5f, 1.0f};
        rect->setAnchoredPosition({rect->anchoredPosition().x, -y});
        y += height + Gap;
    }
    if (auto* panel = content.getComponent<engine::RectTransform>())
        panel->sizeDelta.y = y - Gap + bottomMargin;
}

}  // namespace game
