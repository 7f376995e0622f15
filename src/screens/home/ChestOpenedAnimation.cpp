#include "screens/home/ChestOpenedAnimation.h"

#include "board/LevelHandOvers.h"
#include "data/ApplicationModel.h"
#include "data/ComfortSettings.h"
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
// How high the lid flies off, and its tilt, in canvas units and degrees.
constexpr float LidLift = 150.0f;
constexpr float LidTilt = 16.0f;
constexpr float CountUpSeconds = 0.6f;

// The times of the opening: as designed, or with reduced motion all within
// the first 0.15 s after the tap, so the cards and the button are there at once.
struct OpeningTimes {
    float boxOpen, firstCard, cardGap;
};

OpeningTimes openingTimes() {
    if (ComfortSettings::reducedMotion()) return {0.0f, 0.0f, 0.0f};
    return {BoxOpenAt, FirstCardAt, CardGap};
}

}  // namespace

ChestOpenedAnimation::ChestOpenedAnimation(engine::Node& root,
                                           const engine::EngineServices& services)
    : root(root), services(services) {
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
    const OpeningTimes times = openingTimes();
    auto& seq = services.tweens.sequence().setId(RewardSequenceId);
    seq.insertCallback(times.boxOpen, [] { MusicController::PlayMusicByName("box open"); });
    seq.insertCallback(times.firstCard, [this] { makeCardAni(card1, card1EndPos); });
    seq.insertCallback(times.firstCard + times.cardGap,
                       [this] { makeCardAni(card2, card2EndPos); });
    seq.insertCallback(times.firstCard + 2 * times.cardGap, [this] {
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
    CoinFlights::Instance->HoldCoins(coinNum);
    if (booster == "hint")
        ApplicationModel::setHintCount(ApplicationModel::hintCount() + 1);
    else
        ApplicationModel::setUndoCount(ApplicationModel::undoCount() + 1);
    ApplicationModel::afterCommit([kind = booster] {
        StatisticsController::Instance->LogEventWithParam(
            GameConstant::PropObtain,
            {{"product_type", kind}, {"count", std::int64_t(1)}, {"origin", std::string("chest")}});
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
    const float deal = ComfortSettings::decorative(CardDealSeconds);
    engine::localRotateTo(services.tweens, *card, glm::vec3(0.0f), deal)
        .setEase(engine::EaseType::Linear);
    engine::scaleTo(services.tweens, *card, 1.0f, deal).setEase(engine::EaseType::Linear);
    if (!endPos) return;
    const glm::vec2 end = UiPoints::canvasPointOf(*endPos);
    const bool coinCard = card == card1;
    engine::localMoveTo(services.tweens, *card, UiPoints::localPositionAt(*card, end), deal)
        .setEase(engine::EaseType::InSine)
        .onComplete([this, end, coinCard] {
            if (!ComfortSettings::reducedMotion())
                FlyCoinEffectManager::Instance->PlayEffect(end, FlyType::Star);
            if (coinCard) countCoinsUp();
        });
    // The coin card starts at nothing and counts up once it lands.
    if (coinCard) WindowWiring::setText(card, "num", "+ 0");
}

void ChestOpenedAnimation::countCoinsUp() {
    if (!card1) return;
    const int coins = coinNum;
    if (ComfortSettings::reducedMotion()) {
        WindowWiring::setText(card1, "num", "+ " + std::to_string(coins));
        return;
    }
    auto shown = std::make_shared<float>(0.0f);
    engine::Node* card = card1;
    services.tweens
        .to<float>([shown] { return *shown; },
                   [shown, card, coins](float v) {
                       *shown = v;
                       int whole = std::min(coins, static_cast<int>(v + 0.5f));
                       WindowWiring::setText(card, "num", "+ " + std::to_string(whole));
                   },
                   static_cast<float>(coins), CountUpSeconds)
        .setEase(engine::EaseType::OutQuad)
        .setTarget(card);
    if (engine::Node* num = card->find("num"))
        engine::punchScale(services.tweens, *num, glm::vec3(0.3f), 0.3f, 8, 1)
            .setDelay(CountUpSeconds);
}

// The box shakes shut, then its lid flies up, light bursts out behind it and
// rays turn slowly round it. With reduced motion it simply stands open.
void ChestOpenedAnimation::playBox() {
    if (!boxAni) return;
    services.tweens.killByTarget(boxAni);
    engine::Node* lid = boxAni->find("open/lid");
    engine::Node* glow = boxAni->find("glow");
    engine::Node* rays = boxAni->find("rays");
    engine::Node* flash = boxAni->find("flash");
    for (engine::Node* part : {lid, glow, rays, flash})
        if (part) services.tweens.killByTarget(part);
    boxAni->setLocalEulerAngles(glm::vec3(0.0f));
    boxAni->setLocalScale(1.0f);
    const char* look = isLevel ? "package" : "chest";
    for (const char* part : {"closed", "open/base", "open/lid"})
        if (engine::Node* node = boxAni->find(part))
            if (auto* image = node->getComponent<engine::Image>()) image->icon = look;
    if (lid) {
        lid->setLocalPosition(glm::vec3(0.0f));
        lid->setLocalEulerAngles(glm::vec3(0.0f));
    }
    WindowWiring::setActive(boxAni, "closed", true);
    for (const char* part : {"open", "glow", "rays", "flash"})
        WindowWiring::setActive(boxAni, part, false);

    if (ComfortSettings::reducedMotion()) {
        WindowWiring::setActive(boxAni, "closed", false);
        WindowWiring::setActive(boxAni, "open", true);
        WindowWiring::setActive(boxAni, "rays", true);
        if (rays) rays->setLocalScale(1.0f);
        if (lid) {
            lid->setLocalPosition({0.0f, LidLift, 0.0f});
            lid->setLocalEulerAngles({0.0f, 0.0f, LidTilt});
        }
        return;
    }

    auto& shake = services.tweens.sequence().setTarget(boxAni);
    const float swing = 8.0f;
    for (int i = 0; i < 4; ++i)
        shake.append(engine::localRotateTo(services.tweens, *boxAni,
                                           {0.0f, 0.0f, i % 2 ? -swing : swing}, BoxOpenAt / 5));
    shake.append(engine::localRotateTo(services.tweens, *boxAni, glm::vec3(0.0f), BoxOpenAt / 5));
    shake.appendCallback([this, lid, glow, rays, flash] {
        WindowWiring::setActive(boxAni, "closed", false);
        WindowWiring::setActive(boxAni, "open", true);
        if (lid) {
            engine::localMoveTo(services.tweens, *lid, {0.0f, LidLift, 0.0f}, 0.3f)
                .setEase(engine::EaseType::OutBack);
            engine::localRotateTo(services.tweens, *lid, {0.0f, 0.0f, LidTilt}, 0.3f)
                .setEase(engine::EaseType::OutBack);
        }
        if (flash) {
            flash->setActive(true);
            flash->setLocalScale(0.3f);
            engine::scaleTo(services.tweens, *flash, 2.6f, 0.5f).setEase(engine::EaseType::OutQuad);
            if (auto* panel = flash->getComponent<engine::Graphic>()) {
                panel->color.a = 1.0f;
                engine::fadeTo(services.tweens, *panel, 0.0f, 0.5f)
                    .setEase(engine::EaseType::InQuad)
                    .onComplete([flash] { flash->setActive(false); });
            }
        }
        if (rays) {
            rays->setActive(true);
            rays->setLocalScale(0.0f);
            engine::scaleTo(services.tweens, *rays, 1.0f, 0.45f).setEase(engine::EaseType::OutBack);
            engine::localRotateBy(services.tweens, *rays, {0.0f, 0.0f, -360.0f}, 14.0f)
                .setEase(engine::EaseType::Linear)
                .setLoops(-1);
        }
        if (glow) {
            glow->setActive(true);
            engine::localRotateBy(services.tweens, *glow, {0.0f, 0.0f, -360.0f}, 6.0f)
                .setEase(engine::EaseType::Linear)
                .setLoops(-1);
        }
        FlyCoinEffectManager::Instance->PlayEffect(UiPoints::canvasPointOf(*boxAni), FlyType::Star);
    });
    shake.append(engine::punchScale(services.tweens, *boxAni, glm::vec3(0.25f), 0.4f, 8, 1));
}

void ChestOpenedAnimation::OnGetClick() {
    ChestsScreen::Instance->checkBoxes();
    services.tweens.killById(RewardSequenceId);
    root.setActive(false);
    CoinFlights::Instance->FlyHeldCoins(
        coinNum, nullptr, std::string("chest_") + (isLevel ? "level" : "star"), nullptr);
}

}  // namespace game
