#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

// The settings pop-up's list: switch rows (a caption and an on/off pill, the
// whole row a button, layouts/setting_toggle.json) and the pop-up's own
// buttons, stacked top to bottom below the sound and vibration switches, the
// panel growing to hold them. A new setting is one `addToggle` line.
class SettingToggles {
public:
    // The stack lives in `content`, from `top` canvas units below its top edge;
    // `bottomMargin` is left free below the last entry (the version line).
    SettingToggles(engine::Node& content, float top, float bottomMargin);

    // A switch row "content/NAME": it reads and flips a stored player value.
    void addToggle(const std::string& name, const std::string& caption, std::function<bool()> read,
                   std::function<void(bool)> write);
    // A node of the layout that joins the stack, in the order added.
    void addEntry(const std::string& name);

    // Wires every row's tap (each opening) and shows its stored state.
    void wire();
    void showAll();
    // Places the active entries and sizes the panel (entries can show or hide).
    void layOut();

private:
    struct Toggle {
        engine::Node* row = nullptr;
        std::function<bool()> read;
        std::function<void(bool)> write;
    };
    engine::Node& content;
    float top;
    float bottomMargin;
    std::vector<engine::Node*> stack;
    std::vector<Toggle> toggles;
};

}  // namespace game
