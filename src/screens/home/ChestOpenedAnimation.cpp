#include "screens/home/ChestOpenedAnimation.h"

#include "board/LevelHandOvers.h"
#include "data/ApplicationModel.h"
#include "data/GameConstant.h"
#include "data/MusicController.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpendOnce.h"
#include "engine/ui/Text.h"
#include "screens/common/FlyCoinEffectManager.h"
#include "screens/common/HomeHandOvers.h"
#include "screens/common/UiPoints.h"
#include "screens/home/ChestRules.h"
#include "screens/popup/WindowWiring.h"
#include "services/StatisticsController.h"

namespace game {

namespace {

constexpr const char* RewardSequenceId = "chest reward";
constexpr float BoxOpenAt = 0.8f;
constexpr float FirstCardAt = 1.6f;
constexpr float CardGap = 1.0f;

}  // namespace

ChestOpenedAnimation::ChestOpenedAnimation(engine::Node& root,
                                           const engine::EngineServices& services)
    : root(root), services(services) {
    if (!Instance) Instance = this;
    engine::Node* content = WindowWiring::need(&root, "content");
    card1 = WindowWiring::need(content, "card1");
    card2 = WindowWiring::need(content, "card2");
    card1EndPos = WindowWiring::need(content, "card1 end");
    card2EndPos = WindowWiring::need(content, "card2 end");
    cardSpawnPoint = WindowWiring::need(content, "card spawn");
    boxAni = WindowWiring::need(content, "box");
    getBtn = WindowWiring::need(content, "get btn");
    chestName = WindowWiring::text(content, "title");
    root.setActive(false);
}

ChestOpenedAnimation::~ChestOpenedAnimation() {
    services.tweens.killById(RewardSequenceId);
    if (Instance == this) Instance = nullptr;
}

bool ChestOpenedAnimation::isShowing() const {
    return root.activeSelf();
}

void ChestOpenedAnimation::Show(bool level, int chest) {
    isLevel = level;
    chestLv = chest;
    // Opened before anything plays, in one write with its reward: leaving
    // early still counts it, and a kill never leaves one without the other.
    // A chest that cannot be stored stays shut.
    bool stored = ApplicationModel::atomically([&] {
        if (engine::PreferenceStore* store = ApplicationModel::preferences())
            store->setInt(
                level ? ChestRules::levelChestKey(chest) : ChestRules::starChestKey(chest), 1);
        giveReward();
    });
    if (!stored) return;

    setUpCard(card1, "coin", "+ " + std::to_string(coinNum));
    setUpCard(card2, booster, "+ 1");
    if (getBtn) getBtn->setActive(false);
    if (auto* collect = getBtn ? getBtn->getComponent<engine::Button>() : nullptr)
        collect->setOnClick(engine::actOnce([this] { OnGetClick(); }));

    playBox();
    services.tweens.killById(RewardSequenceId);
    auto& seq = services.tweens.sequence().setId(RewardSequenceId);
    seq.insertCallback(BoxOpenAt, [] { MusicController::PlayMusicByName("box open"); });
    seq.insertCallback(FirstCardAt, [this] { makeCardAni(card1, card1EndPos); });
    seq.insertCallback(FirstCardAt + CardGap, [this] { makeCardAni(card2, card2EndPos); });
    seq.insertCallback(FirstCardAt + 2 * CardGap, [this] {
        if (getBtn) getBtn->setActive(true);
    });

    if (chestName) chestName->text = level ? "Level Chest" : "Star Chest";
    root.setActive(true);
}

void ChestOpenedAnimation::giveReward() {
    coinNum = services.random.range(MinCoins, MaxCoins + 1);
    booster = services.random.value() < 0.5f ? "undo" : "hint";
    // The reward is the player's at once, before the cards show it: a game
    // closed on this window keeps it. The coins fly at collect.
    if (CoinFlights::Instance)
        CoinFlights::Instance->HoldCoins(coinNum);
    else
        ApplicationModel::setCoinCnt(ApplicationModel::CoinCnt() + coinNum);
    if (booster == "hint")
        ApplicationModel::setHintCount(ApplicationModel::hintCount() + 1);
    else
        ApplicationModel::setUndoCount(ApplicationModel::undoCount() + 1);
    ApplicationModel::afterCommit([kind = booster] {
        if (StatisticsController::Instance)
            StatisticsController::Instance->LogEventWithParam(GameConstant::PropObtain,
                                                              {{"product_type", kind},
                                                               {"count", std::int64_t(1)},
                                                               {"origin", std::string("chest")}});
    });
}

void ChestOpenedAnimation::setUpCard(engine::Node* card, const std::string& icon,
                                     const std::string& num) {
    if (!card) return;
    if (engine::Node* iconNode = card->find("icon"))
        if (auto* image = iconNode->getComponent<engine::Image>()) image->icon = icon;
    WindowWiring::setText(card, "num", num);
    services.tweens.killByTarget(card);
    card->setActive(false);
    card->setLocalEulerAngles({0.0f, CardTurnDegrees, 0.0f});
    card->setLocalScale(CardStartScale);
    if (cardSpawnPoint)
        card->setLocalPosition(
            UiPoints::localPositionAt(*card, UiPoints::canvasPointOf(*cardSpawnPoint)));
}

void ChestOpenedAnimation::makeCardAni(engine::Node* card, engine::Node* endPos) {
    if (!card) return;
    card->setActive(true);
    MusicController::PlayMusicByName("open item");
    engine::localRotateTo(services.tweens, *card, glm::vec3(0.0f), CardDealSeconds)
        .setEase(engine::EaseType::Linear);
    engine::scaleTo(services.tweens, *card, 1.0f, CardDealSeconds)
        .setEase(engine::EaseType::Linear);
    if (!endPos) return;
    const glm::vec2 end = UiPoints::canvasPointOf(*endPos);
    engine::localMoveTo(services.tweens, *card, UiPoints::localPositionAt(*card, end),
                        CardDealSeconds)
        .setEase(engine::EaseType::InSine)
        .onComplete([end] {
            if (FlyCoinEffectManager::Instance)
                FlyCoinEffectManager::Instance->PlayEffect(end, FlyType::Star);
        });
}

// The box shakes shut, then springs open with a glow behind it.
void ChestOpenedAnimation::playBox() {
    if (!boxAni) return;
    services.tweens.killByTarget(boxAni);
    if (engine::Node* glow = boxAni->find("glow")) services.tweens.killByTarget(glow);
    boxAni->setLocalEulerAngles(glm::vec3(0.0f));
    boxAni->setLocalScale(1.0f);
    const char* look = isLevel ? "package" : "chest";
    for (const char* part : {"closed", "open/icon"})
        if (engine::Node* node = boxAni->find(part))
            if (auto* image = node->getComponent<engine::Image>()) image->icon = look;
    WindowWiring::setActive(boxAni, "closed", true);
    WindowWiring::setActive(boxAni, "open", false);
    WindowWiring::setActive(boxAni, "glow", false);

    auto& shake = services.tweens.sequence().setTarget(boxAni);
    const float swing = 8.0f;
    for (int i = 0; i < 4; ++i)
        shake.append(engine::localRotateTo(services.tweens, *boxAni,
                                           {0.0f, 0.0f, i % 2 ? -swing : swing}, BoxOpenAt / 5));
    shake.append(engine::localRotateTo(services.tweens, *boxAni, glm::vec3(0.0f), BoxOpenAt / 5));
    shake.appendCallback([this] {
        WindowWiring::setActive(boxAni, "closed", false);
        WindowWiring::setActive(boxAni, "open", true);
        WindowWiring::setActive(boxAni, "glow", true);
    });
    shake.append(engine::punchScale(services.tweens, *boxAni, glm::vec3(0.25f), 0.4f, 8, 1));
    if (engine::Node* glow = boxAni->find("glow"))
        engine::localRotateBy(services.tweens, *glow, {0.0f, 0.0f, -360.0f}, 6.0f)
            .setEase(engine::EaseType::Linear)
            .setLoops(-1);
}

void ChestOpenedAnimation::OnGetClick() {
    if (HomeChests::Instance) HomeChests::Instance->checkBoxes();
    services.tweens.killById(RewardSequenceId);
    root.setActive(false);
    if (CoinFlights::Instance)
        CoinFlights::Instance->FlyHeldCoins(
            coinNum, nullptr, std::string("chest_") + (isLevel ? "level" : "star"), nullptr);
}

}  // namespace game
