#include "screens/level/BoosterButtons.h"

#include <memory>

#include "board/LevelBoard.h"
#include "data/ApplicationModel.h"
#include "data/BoosterUnlocks.h"
#include "data/ComfortSettings.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/SpendOnce.h"
#include "engine/ui/Text.h"
#include "screens/common/HomeHandOvers.h"
#include "screens/level/PlayPage.h"
#include "screens/level/UnlockMoment.h"
#include "screens/popup/PopWindow.h"
#include "services/StatisticsController.h"

namespace game {

namespace {

void setActive(engine::Node* button, std::string_view path, bool active) {
    if (!button) return;
    if (engine::Node* child = button->find(path)) child->setActive(active);
}

void setText(engine::Node* root, std::string_view path, const std::string& text) {
    if (!root) return;
    engine::Node* child = root->find(path);
    if (auto* label = child ? child->getComponent<engine::Text>() : nullptr) label->text = text;
}

std::string lowerCased(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

void logEvent(const std::string& name, const EventParams& params) {
    StatisticsController::Instance->LogEventWithParam(name, params);
}

}  // namespace

BoosterButtons::BoosterButtons(PlayPage& page) : page(page) {}

void BoosterButtons::attach(engine::Node* hint, engine::Node* undo) {
    hintBtn = hint;
    undoBtn = undo;
    if (hintBtn) hintRest = hintBtn->localPosition();
    if (undoBtn) undoRest = undoBtn->localPosition();
    if (!hintBtn) engine::Log::error("play screen layout has no boosters/hint btn");
    if (!undoBtn) engine::Log::error("play screen layout has no boosters/undo btn");
    if (auto* button = hintBtn ? hintBtn->getComponent<engine::Button>() : nullptr)
        button->setOnClick([this] { OnHintClick(); });
    if (auto* button = undoBtn ? undoBtn->getComponent<engine::Button>() : nullptr)
        button->setOnClick([this] { OnUndoClick(); });
    // The tip sits beside the buttons, so it does not shake with them.
    engine::Node* row = hintBtn ? hintBtn->parent() : undoBtn ? undoBtn->parent() : nullptr;
    if (row) lockedTip = engine::LayoutLoader::load(TipLayout, *row);
}

void BoosterButtons::showLocked(engine::Node* button, const std::string& name, int unlockLevel) {
    if (!button) return;
    engine::TweenManager& tweens = page.tweens();
    // A short shake from side to side, as a "not yet", about where the button
    // rests (a shake cut short by another tap would otherwise drift it).
    tweens.killByTarget(button);
    const glm::vec3 rest = button == hintBtn ? hintRest : undoRest;
    button->setLocalPosition(rest);
    if (!ComfortSettings::reducedMotion())
        tweens
            .punch<float>(
                [] { return 0.0f; },
                [button, rest](float dx) { button->setLocalPosition(rest + glm::vec3(dx, 0, 0)); },
                18.0f, 0.45f, 10, 1)
            .setTarget(button);

    if (!lockedTip) return;
    // Over the tapped button, pulled in towards the middle so it stays on screen.
    lockedTip->setLocalPosition({rest.x * 0.5f, rest.y + 190.0f, rest.z});
    setText(lockedTip, "text", name + " unlocks at level " + std::to_string(unlockLevel));
    lockedTip->setActive(true);
    tweens.killById(TipTweenId);
    tweens.killByTarget(lockedTip);
    lockedTip->setLocalScale(0.6f);
    engine::scaleTo(tweens, *lockedTip, 1.0f, 0.25f).setEase(engine::EaseType::OutBack);
    engine::Node* tip = lockedTip;
    tweens.delayedCall(TipSeconds, [tip] { tip->setActive(false); }).setId(TipTweenId);
}

void BoosterButtons::refresh(engine::Node* button, bool unlocked, int unlockLevel, int count,
                             bool usable) {
    setActive(button, "locked", !unlocked);
    setActive(button, "unlocked", unlocked);
    setText(button, "locked/agebg", "Level " + std::to_string(unlockLevel));
    setText(button, "unlocked/prop count", count <= 0 ? "+" : std::to_string(count));
    setActive(button, "prop lack", unlocked && count <= 0);
    setActive(button, "unlocked/prop icon_off", !usable);
}

void BoosterButtons::initPropBtns() {
    refresh(hintBtn, ApplicationModel::isHintUnlocked(), GameConstant::HintUnlockLevel,
            ApplicationModel::hintCount(), canHint);
    refresh(undoBtn, ApplicationModel::isUndoUnlocked(), GameConstant::undoUnlockLevel,
            ApplicationModel::undoCount(), canUndo);
}

void BoosterButtons::SetHintState(bool state) {
    canHint = state;
    setActive(hintBtn, "unlocked/prop icon_off", !state);
}

void BoosterButtons::SetUndoState(bool state) {
    canUndo = state;
    setActive(undoBtn, "unlocked/prop icon_off", !state);
}

std::string BoosterButtons::iconOf(engine::Node* button) const {
    engine::Node* icon = button ? button->find("unlocked/prop icon_on") : nullptr;
    auto* image = icon ? icon->getComponent<engine::Image>() : nullptr;
    return image ? image->icon : "";
}

void BoosterButtons::logUse(const std::string& name) const {
    logEvent(GameConstant::PropUse,
             {{"stage", std::to_string(ApplicationModel::CurrLevel())}, {"name", name}});
}

bool BoosterButtons::boardBusy() const {
    return LevelBoard::Instance->canNotOperator();
}

void BoosterButtons::OnHintClick() {
    if (!ApplicationModel::isHintUnlocked()) {
        showLocked(hintBtn, "Hint", GameConstant::HintUnlockLevel);
        return;
    }
    if (!canHint || boardBusy()) return;
    if (ApplicationModel::hintCount() <= 0) {
        page.PauseTimeCD();
        page.pauseComboCd();
        propNotEnough("Hint", iconOf(hintBtn));
        return;
    }
    // The hint takes its own count off when it acts.
    LevelBoard::Instance->HintLogic();
    initPropBtns();
    logUse("hint");
    if (unlocks) unlocks->used("hint");
}

void BoosterButtons::OnUndoClick() {
    if (!ApplicationModel::isUndoUnlocked()) {
        showLocked(undoBtn, "Undo", GameConstant::undoUnlockLevel);
        return;
    }
    if (!canUndo || boardBusy()) return;
    if (ApplicationModel::undoCount() <= 0) {
        page.PauseTimeCD();
        page.pauseComboCd();
        propNotEnough("undo", iconOf(undoBtn));
        return;
    }
    // An undo that cannot be stored is not spent, so it does not happen. Its
    // first use also ends the button's glow, in the same write.
    bool stored = ApplicationModel::atomically([] {
        ApplicationModel::setUndoCount(ApplicationModel::undoCount() - 1);
        if (BoosterUnlocks::glowing("undo")) BoosterUnlocks::setUsed("undo");
    });
    if (!stored) return;
    LevelBoard::Instance->UndoLogic();
    initPropBtns();
    logUse("undo");
    if (unlocks) unlocks->used("undo");
}

void BoosterButtons::propNotEnough(const std::string& propName, const std::string& propIcon) {
    PopWindow* window = page.morePropWindow;
    if (!window) {
        engine::Log::error("the booster purchase pop-up is missing");
        return;
    }
    window->DoPopShowAnimation();
    if (engine::Node* icon = window->FindContentChild("white/icon/booster icon"))
        if (auto* image = icon->getComponent<engine::Image>()) image->icon = propIcon;
    engine::Node* content = window->contentParent;
    setText(content, "buy btn/price", std::to_string(GameConstant::Prop3Price));
    setText(content, "title/booster name", propName);
    setText(content, "white/icon/prop desp",
            ApplicationModel::GetPropDespByName(lowerCased(propName)));

    // What was bought belongs to this opening of the pop-up.
    engine::Node* buyNode = window->FindContentChild("buy btn");
    if (auto* buy = buyNode ? buyNode->getComponent<engine::Button>() : nullptr)
        buy->setOnClick(engine::spendOnce([this, window, propName] {
            if (ApplicationModel::CoinCnt() < GameConstant::Prop3Price) {
                ShopScreen::Instance->Show();
                return false;
            }
            const bool hint = propName == "Hint";
            // The price and the pack in one write: never paid for nothing.
            bool stored = ApplicationModel::atomically([hint] {
                ApplicationModel::setCoinCnt(ApplicationModel::CoinCnt() -
                                             GameConstant::Prop3Price);
                if (hint)
                    ApplicationModel::setHintCount(ApplicationModel::hintCount() + PackCount);
                else
                    ApplicationModel::setUndoCount(ApplicationModel::undoCount() + PackCount);
            });
            if (!stored) return false;
            page.OnContinueTimeCD();
            page.continueComboCd();
            window->DoPopHideAnimation();
            initPropBtns();
            const std::string product = hint ? "hint" : "undo";
            logEvent(
                GameConstant::ConsumeCoin,
                {{"product_type", product}, {"coin_num", std::int64_t(GameConstant::Prop3Price)}});
            obtainPropLog(product, "coins", PackCount);
            return true;
        }));

    PopWindow* closing = page.moreBooster;
    engine::Node* closeNode = closing ? closing->FindContentChild("close btn") : nullptr;
    if (auto* close = closeNode ? closeNode->getComponent<engine::Button>() : nullptr)
        close->setOnClick([this, closing] {
            page.OnContinueTimeCD();
            page.continueComboCd();
            closing->DoPopHideAnimation();
        });
}

void BoosterButtons::obtainPropLog(const std::string& propName, const std::string& orig,
                                   int count) {
    logEvent(GameConstant::PropObtain,
             {{"product_type", propName}, {"count", std::int64_t(count)}, {"origin", orig}});
}

}  // namespace game
