#include "screens/level/UnlockMoment.h"

#include "data/ApplicationModel.h"
#include "data/BoosterUnlocks.h"
#include "data/ComfortSettings.h"
#include "data/GameConstant.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/Text.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"

namespace game {

namespace {

// A warm halo round the button, a little larger than it.
constexpr float GlowMargin = 26.0f;
const glm::vec4 GlowColour{1.0f, 0.83f, 0.3f, 0.85f};
constexpr float GlowPulseSeconds = 0.7f;

struct Presented {
    const char* booster;
    const char* name;
    const char* icon;
};

}  // namespace

UnlockMoment::UnlockMoment(engine::TweenManager& tweens, PopWindow* window, engine::Node* hintBtn,
                           engine::Node* undoBtn)
    : window(window), tweens(tweens), hintBtn(hintBtn), undoBtn(undoBtn) {}

bool UnlockMoment::isShowing() const {
    return window && window->isShown() && !shown.empty();
}

bool UnlockMoment::showIfDue(std::function<void()> onClosed) {
    refreshGlows();
    if (!window) return false;
    // Only on the very level that unlocks it: a player who is past it has
    // long met the booster.
    Presented due{};
    const int level = ApplicationModel::CurrLevel();
    if (level == GameConstant::HintUnlockLevel && !BoosterUnlocks::shown("hint"))
        due = {"hint", "Hint", "hint"};
    else if (level == GameConstant::undoUnlockLevel && !BoosterUnlocks::shown("undo"))
        due = {"undo", "Undo", "undo"};
    if (!due.booster) return false;

    // Stored before it shows: a game closed on it never shows it again.
    BoosterUnlocks::setShown(due.booster);
    shown = due.booster;
    refreshGlows();
    engine::Node* content = window->contentParent;
    if (engine::Node* icon = window->FindContentChild("white/icon/booster icon"))
        if (auto* image = icon->getComponent<engine::Image>()) image->icon = due.icon;
    WindowWiring::setText(content, "white/icon/name", due.name);
    WindowWiring::setText(content, "white/icon/line",
                          ApplicationModel::GetPropDespByName(due.booster));
    engine::Node* ok = window->FindContentChild("ok btn");
    if (auto* button = ok ? ok->getComponent<engine::Button>() : nullptr)
        button->setOnClick([this, onClosed] {
            if (shown.empty()) return;
            shown.clear();
            window->DoPopHideAnimation();
            if (onClosed) onClosed();
        });
    window->DoPopShowAnimation();
    return true;
}

void UnlockMoment::used(const std::string& booster) {
    // A use that acted stored the end of the glow with its count; a press that
    // did not act ends it here.
    if (BoosterUnlocks::glowing(booster)) BoosterUnlocks::setUsed(booster);
    refreshGlows();
}

void UnlockMoment::refreshGlows() {
    setGlow(hintBtn, ApplicationModel::isHintUnlocked() && BoosterUnlocks::glowing("hint"));
    setGlow(undoBtn, ApplicationModel::isUndoUnlocked() && BoosterUnlocks::glowing("undo"));
}

engine::Node* UnlockMoment::existingGlow(engine::Node* button) {
    engine::Node* row = button ? button->parent() : nullptr;
    return row ? row->find(std::string(GlowName) + " " + button->name()) : nullptr;
}

std::vector<std::string> UnlockMoment::glowing() const {
    std::vector<std::string> lit;
    auto on = [](engine::Node* button) {
        engine::Node* glow = existingGlow(button);
        return glow && glow->activeInHierarchy();
    };
    if (on(hintBtn)) lit.push_back("hint");
    if (on(undoBtn)) lit.push_back("undo");
    return lit;
}

engine::Node* UnlockMoment::glowOf(engine::Node* button) {
    engine::Node* row = button ? button->parent() : nullptr;
    if (!row) return nullptr;
    if (engine::Node* found = existingGlow(button)) return found;
    const std::string name = std::string(GlowName) + " " + button->name();
    // Made the first time, just before the button so it shines from behind it.
    engine::Node* glow = row->createChild(name);
    auto* rect = glow->addComponent<engine::RectTransform>();
    auto* from = button->getComponent<engine::RectTransform>();
    if (from) {
        rect->anchorMin = from->anchorMin;
        rect->anchorMax = from->anchorMax;
        rect->pivot = from->pivot;
        rect->sizeDelta = from->sizeDelta + glm::vec2(2 * GlowMargin);
    }
    glow->setLocalPosition(button->localPosition());
    auto* panel = glow->addComponent<engine::RoundedPanel>();
    panel->color = GlowColour;
    panel->cornerRadius = 70.0f;
    panel->shadowColor = glm::vec4(1.0f, 0.75f, 0.2f, 0.8f);
    panel->shadowOffset = glm::vec2(0.0f);
    panel->shadowBlur = 30.0f;
    panel->raycastTarget = false;
    for (int i = 0; i < row->childCount(); ++i)
        if (row->child(i) == button) {
            glow->setSiblingIndex(i);
            break;
        }
    glow->setActive(false);
    return glow;
}

void UnlockMoment::setGlow(engine::Node* button, bool on) {
    // Made only when first needed; a glow never made has nothing to switch off.
    engine::Node* glow = on ? glowOf(button) : existingGlow(button);
    if (!glow) return;
    if (glow->activeSelf() == on) return;
    tweens.killByTarget(glow);
    glow->setActive(on);
    glow->setLocalScale(1.0f);
    if (!on || ComfortSettings::reducedMotion()) return;
    // A slow breath that says "try me".
    engine::scaleTo(tweens, *glow, 1.1f, GlowPulseSeconds)
        .setEase(engine::EaseType::InOutSine)
        .setLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
