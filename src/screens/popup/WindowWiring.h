#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Node;
class Text;
class TweenManager;
}  // namespace engine

namespace game {

class PopWindow;

// Small helpers every screen uses to wire a window built from a layout:
// the pop-up animation with "bg" as its backdrop, and buttons, texts and
// switches found by path. A missing child is a layout mistake: it is logged
// and the screen goes on without it.
class WindowWiring {
public:
    // Puts a PopWindow on the window: "content" is the body, "bg" (or
    // "black bg") the backdrop that takes taps outside the body.
    static PopWindow* attachPop(engine::Node& window, engine::TweenManager& tweens);

    // Replaces the click handlers of the button at path below root.
    static void wire(engine::Node* root, std::string_view path, std::function<void()> handler);
    static engine::Text* text(engine::Node* root, std::string_view path);
    static void setText(engine::Node* root, std::string_view path, const std::string& value);
    static void setActive(engine::Node* root, std::string_view path, bool active);
    // The node at path, logging when it is missing.
    static engine::Node* need(engine::Node* root, std::string_view path);
};

}  // namespace game
