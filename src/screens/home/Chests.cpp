#include "screens/home/Chests.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/ApplicationModel.h"
#include "data/ComfortSettings.h"
#include "data/GameConstant.h"
#include "data/LevelWin.h"
#include "data/MusicController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "screens/common/StarFlight.h"
#include "screens/common/StarState.h"
#include "screens/common/UiPoints.h"
#include "screens/home/ChestOpenedAnimation.h"
#include "screens/home/ChestRules.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"
#include "services/StatisticsController.h"

namespace game {

namespace {

constexpr const char* StarTemplate = "layouts/chest_star.json";
constexpr const char* UnlockText = "Reach <color=#FF0000>Level {0}</color> to open!";

std::string starsText(int shown) {
    return std::to_string(shown) + "/" + std::to_string(ChestRules::StarsPerChest);
}

void logOpen(const char* kind) {
    StatisticsController::Instance->LogEventWithParam(GameConstant::OpenChest,
                                                      {{"chest_type", std::string(kind)}});
}

}  // namespace

Chests::Chests(engine::Node& home, engine::Node& tipWindow, const engine::EngineServices& services)
    : home(home), services(services) {
    chest_star = WindowWiring::need(&home, "right/chest_star");
    chest_Level = WindowWiring::need(&home, "right/chest_Level");
    currStarsDesp = WindowWiring::text(&home, "right/chest_star/progress/count");
    if (engine::Node* fill = WindowWiring::need(&home, "right/chest_star/progress/fill"))
        StartChestSlider = fill->getComponent<engine::Image>();
    spawnPoint = WindowWiring::need(&home, "star spawn");
    targetPoint = chest_star;
    chestUnopenedTip = WindowWiring::attachPop(tipWindow, services.tweens);
    tipWindow.setActive(false);
}

void Chests::wireButtons() {
    WindowWiring::wire(&home, "right/chest_star", [this] { OnStarsChestClick(); });
    WindowWiring::wire(&home, "right/chest_Level", [this] { OnLevelChestClick(); });
}

void Chests::showLooks(engine::Node* chest, bool ready) {
    WindowWiring::setActive(chest, "opened", ready);
    WindowWiring::setActive(chest, "locked", !ready);
}

void Chests::showStars(int shown) {
    if (currStarsDesp) currStarsDesp->text = starsText(shown);
    if (StartChestSlider)
        StartChestSlider->setFillAmount(float(shown) / float(ChestRules::StarsPerChest));
}

void Chests::checkBoxes() {
    wireButtons();
    engine::PreferenceStore* store = ApplicationModel::preferences();
    if (!store) return;

    const int stars = ApplicationModel::currStars();
    std::optional<int> starChest = ChestRules::readyStarChest(stars, *store);
    hasStarsBoxFull = starChest.has_value();
    starsBoxFullLv = starChest.value_or(-1);
    showLooks(chest_star, hasStarsBoxFull);
    showStars(hasStarsBoxFull ? ChestRules::StarsPerChest : stars % ChestRules::StarsPerChest);

    const int level = ApplicationModel::CurrLevel();
    std::optional<int> levelChest = ChestRules::readyLevelChest(level, *store);
    hasLevelBoxeFull = levelChest.has_value();
    levelBoxLv = levelChest.value_or(level / ChestRules::LevelsPerChest);
    showLooks(chest_Level, hasLevelBoxeFull);
    if (!hasLevelBoxeFull)
        WindowWiring::setText(chest_Level, "locked/target lv",
                              "Level " + std::to_string(levelBoxLv * ChestRules::LevelsPerChest +
                                                        ChestRules::LevelsPerChest));
}

engine::Node* Chests::getStar() {
    return StarState::take(starsPool, StarTemplate, home, "chest star");
}

glm::vec2 Chests::getStartPos(glm::vec2 mp) {
    const float theta = services.random.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return mp + StarSpawnRadius * glm::vec2(std::cos(theta), std::sin(theta));
}

engine::Sequence& Chests::AddStarToChest(int count) {
    const int n = ChestRules::flyingStars(count);
    const glm::vec2 end = targetPoint ? UiPoints::canvasPointOf(*targetPoint) : glm::vec2(0);
    const glm::vec2 spawn = spawnPoint ? UiPoints::canvasPointOf(*spawnPoint) : glm::vec2(0);

    // The stars are the player's since the level was won; the count climbs
    // from what was stored before them.
    const int origStars = LevelWin::takeStarsBefore(count).value_or(
        std::max(ApplicationModel::currStars() - count, 0));

    // Reduced motion: every star flies straight in, all landing 0.15 s on.
    const bool calm = ComfortSettings::reducedMotion();
    auto& seq = services.tweens.sequence();
    seq.appendInterval(calm ? ComfortSettings::ReducedMotionSeconds
                            : ChestRules::flightSeconds(count));
    for (int i = 0; i < n; ++i) {
        engine::Node* star = getStar();
        if (auto* image = star->getComponent<engine::Image>()) image->color = glm::vec4(1.0f);
        const glm::vec3 start = UiPoints::localPositionAt(*star, getStartPos(spawn));
        const glm::vec3 target = UiPoints::localPositionAt(*star, end);
        star->setLocalPosition(start);
        star->setLocalScale(FlyingStarScale);

        if (calm) {
            engine::Node* flying = star;
            seq.insertCallback(0, [flying] { flying->setActive(true); });
            seq.insert(0, engine::localMoveTo(services.tweens, *star, target,
                                              ComfortSettings::ReducedMotionSeconds));
            seq.insertCallback(ComfortSettings::ReducedMotionSeconds,
                               [this, flying, origStars, count, i] {
                                   StarFlight::land(services.tweens, *flying, targetPoint);
                                   landed(origStars, count, i);
                               });
            continue;
        }
        StarFlight::insert(seq, services.tweens, *star, i, start, target, targetPoint,
                           [this, origStars, count, i] { landed(origStars, count, i); });
    }
    return seq;
}

void Chests::landed(int origStars, int count, int i) {
    const bool last = i == ChestRules::flyingStars(count) - 1;
    if (!last) {
        showStars(ChestRules::shownAfterLanding(origStars, count, i));
    } else {
        // The last star shows the total the stars make; a chest they filled
        // kept only its own stars when they were stored.
        showStars((origStars + count) % ChestRules::StarsPerChest);
        engine::PreferenceStore* store = ApplicationModel::preferences();
        std::optional<int> ready =
            store ? ChestRules::readyStarChest(ApplicationModel::currStars(), *store)
                  : std::optional<int>();
        if (ready) {
            showLooks(chest_star, true);
            hasStarsBoxFull = true;
            starsBoxFullLv = *ready;
        }
    }
    MusicController::PlayMusicByName("star");
    ApplicationModel::MakeVibrate(HapticKind::LightImpact);
}

void Chests::OnStarsChestClick() {
    if (hasStarsBoxFull) {
        // The chest counts as opened from here on; a second tap finds it so.
        hasStarsBoxFull = false;
        ChestOpenedAnimation::Instance->Show(false, starsBoxFullLv);
        logOpen("stars");
        return;
    }
    showTip(false);
}

void Chests::OnLevelChestClick() {
    if (hasLevelBoxeFull) {
        hasLevelBoxeFull = false;
        ChestOpenedAnimation::Instance->Show(true, levelBoxLv);
        logOpen("level");
        return;
    }
    showTip(true);
}

void Chests::showTip(bool level) {
    PopWindow* tip = chestUnopenedTip;
    engine::Node* content = tip->contentParent;
    WindowWiring::setText(content, "title/chest name", level ? "Level Chest" : "Star Chest");
    WindowWiring::setActive(content, "chest/star", !level);
    WindowWiring::setActive(content, "chest/level", level);
    if (level) {
        std::string desp = UnlockText;
        desp.replace(desp.find("{0}"), 3,
                     std::to_string(ChestRules::nextChestLevel(ApplicationModel::CurrLevel())));
        WindowWiring::setText(content, "chest/level/unlock desp", desp);
    }
    WindowWiring::wire(content, "continue btn", [tip] {
        tip->DoPopHideAnimation([] { HomeScreen::Instance->startGame(); });
    });
    WindowWiring::wire(content, "close", [tip] { tip->DoPopHideAnimation(); });
    tip->DoPopShowAnimation();
}

}  // namespace game
