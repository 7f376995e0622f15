#include "screens/home/AlertPage.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"

namespace game {

namespace {

// About what one line of the message box holds at its full font size.
constexpr size_t MessageLineChars = 24;

}  // namespace

std::string AlertPage::wrapped(const std::string& message, size_t maxChars) {
    std::string out, line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > maxChars) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : message) {
        if (c == ' ') {
            flushWord();
        } else if (c == '\n') {
            flushWord();
            out += line + "\n";
            line.clear();
        } else {
            word += c;
        }
    }
    flushWord();
    return out + line;
}

AlertPage::AlertPage(engine::Node& root, engine::TweenManager& tweens) : page(root) {
    pop = PopWindow::attach(page, tweens);
    // Back on an alert is its OK.
    pop->closePath = "ok btn";
    page.setActive(false);
}

void AlertPage::Show(const std::string& title, const std::string& message) {
    alerts.push_back({title, message});
    // One alert at a time: the others wait for its OK.
    if (alerts.size() == 1 && !closing) display(alerts.front());
}

void AlertPage::display(const Alert& alert) {
    engine::Node* content = pop->contentParent;
    WindowWiring::setText(content, "title/label", alert.title);
    WindowWiring::setText(content, "message", wrapped(alert.message, MessageLineChars));
    if (engine::Node* icon = WindowWiring::need(content, "icon"))
        if (auto* image = icon->getComponent<engine::Image>())
            image->icon = alert.title.rfind("Sorry", 0) == 0 ? "sad" : "party";
    WindowWiring::wire(content, "ok btn", [this] { OnOkClick(); });
    pop->DoPopShowAnimation();
}

void AlertPage::OnOkClick() {
    if (alerts.empty() || closing) return;
    alerts.pop_front();
    closing = true;
    pop->DoPopHideAnimation([this] {
        closing = false;
        if (!alerts.empty()) display(alerts.front());
    });
}

std::vector<AlertPage::Alert> AlertPage::openAlerts() const {
    return {alerts.begin(), alerts.end()};
}

}  // namespace game
