#include "screens/level/VictoryPage.h"

#include <algorithm>
#include <memory>
#include <numbers>
#include <string>
#include "board/LevelBoard.h"
#include "board/PlayScreen.h"
#include "data/MusicController.h"
#include "screens/common/HomeHandOvers.h"

#include "data/ApplicationModel.h"
#include "data/ChestReadiness.h"
#include "data/GameConstant.h"
#include "data/LevelWin.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/common/StarFlight.h"
#include "screens/common/StarState.h"
#include "screens/level/MultiplierDial.h"
#include "screens/level/PiggyAnimation.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"
#include "services/AdManager.h"
#include "services/StatisticsController.h"

namespace game {

namespace {

constexpr const char* StarTemplate = "layouts/victory_star.json";

glm::vec2 canvasPositionOf(const engine::Node* node) {
    return node ? engine::RectTransform::rectOf(*node).center() : glm::vec2(0);
}

// The piggy bank's number: "Full" once it holds all it can.
std::string piggyLabel(int value) {
    value = std::min(value, ApplicationModel::PiggyBankCapacity);
    return value >= ApplicationModel::PiggyBankCapacity ? "Full" : std::to_string(value);
}

}  // namespace

VictoryPage* VictoryPage::install(engine::Node& window, engine::Node& piggyBank,
                                  const engine::EngineServices& services) {
    auto* page = window.addComponent<VictoryPage>(services);
    page->piggyBankAni = &piggyBank;
    page->setup();
    return page;
}

VictoryPage::VictoryPage(const engine::EngineServices& services) : services(services) {}

VictoryPage::~VictoryPage() = default;

void VictoryPage::setup() {
    pop = WindowWiring::attachPop(*node(), services.tweens);
    engine::Node* content = pop->contentParent;
    currStars = WindowWiring::text(content, "stars/star num");
    arrow = WindowWiring::need(content, "dial/arrow");
    vedioBtn = WindowWiring::need(content, "video");
    spawnPoint = WindowWiring::need(content, "stars/spawn point");
    targetPoint = WindowWiring::need(content, "stars/star icon");
    if (engine::Node* dial = WindowWiring::need(content, "dial")) {
        std::vector<engine::Node*> chips, segments;
        for (std::size_t i = 0; i < MultiplierDial::Multipliers.size(); ++i) {
            chips.push_back(WindowWiring::need(dial, "chip " + std::to_string(i)));
            segments.push_back(WindowWiring::need(dial, "segment " + std::to_string(i)));
        }
        randomAni = dial->addComponent<MultiplierDial>(
            services.tweens, arrow, vedioBtn ? WindowWiring::text(vedioBtn, "text") : nullptr,
            std::move(chips), std::move(segments));
    }

    if (engine::Node* pig = WindowWiring::need(piggyBankAni, "PigBG"))
        piggyAnimation = pig->addComponent<PiggyAnimation>(services.tweens);
    piggyText = WindowWiring::text(piggyBankAni, "PigBG/Coins/coin num");
    piggyBankAni->setActive(false);
}

void VictoryPage::setStarText(int stars) {
    if (currStars) currStars->text = std::to_string(stars);
}

void VictoryPage::Show(int stars) {
    // A win that could not be stored shows nothing won: the player was told,
    // and plays the level again from the home screen.
    if (LevelWin::failed()) {
        PlayScreen::Instance->Hide();
        LevelBoard::Instance->releaseScene();
        HomeScreen::Instance->Show(0);
        return;
    }
    if (vedioBtn) WindowWiring::setActive(vedioBtn, "loading ads", false);
    AddPiggyBank().onComplete([this, stars] {
        canOperate = false;
        starEarned = stars;
        if (randomAni) randomAni->setStars(stars);
        node()->setActive(true);
        // Lets the ad network get a video ready; the answer is not used here.
        AdManager::Instance->IsRewardReady(GameConstant::VictoryMulties, "default");
        pop->DoPopShowAnimation([this] {
            checkRating();
            canOperate = true;
            if (randomAni) randomAni->setEnabled(true);
        });
        setStarText(stars);

        engine::Node* content = pop->contentParent;
        WindowWiring::wire(content, "next", [this] { OnNextClick(); });
        WindowWiring::wire(content, "home", [this] { OnHomeClick(); });
        WindowWiring::wire(content, "video", [this] { OnVedioClick(); });
    });
}

engine::Sequence& VictoryPage::AddPiggyBank() {
    services.tweens.killById("piggyAni");
    auto& seq = services.tweens.sequence().setId("piggyAni");
    if (ApplicationModel::CurrLevel() < GameConstant::PiggyBankUnlockLV) {
        piggyBankAni->setActive(false);
        return seq;
    }

    // The coins are in the piggy bank since the win; they drop in from what it held before.
    const LevelWin::Shown& win = LevelWin::last();
    const int before = win.piggyFilled ? win.piggyBefore : ApplicationModel::currPiggyNum();
    if (piggyAnimation) {
        piggyAnimation->setEnabled(true);
        piggyAnimation->Play(before >= ApplicationModel::PiggyBankCapacity
                                 ? PiggyAnimation::Full
                                 : PiggyAnimation::Collection);
    }
    piggyBankAni->setActive(true);
    if (piggyText) piggyText->text = piggyLabel(before);

    // Five coins drop in one after another, then the stored value shows.
    auto shown = std::make_shared<int>(before);
    auto drop = [this, shown] {
        *shown = std::min(*shown + PiggyStep, ApplicationModel::PiggyBankCapacity);
        if (piggyText) piggyText->text = piggyLabel(*shown);
        MusicController::PlayMusicByName("piggy coin");
    };
    const float gaps[] = {0.25f, 11.0f / 30.0f, 17.0f / 60.0f, 0.35f};
    seq.appendInterval(1.0f).appendCallback(drop);
    for (float gap : gaps)
        seq.appendInterval(gap).appendCallback(drop);
    seq.appendInterval(17.0f / 60.0f).appendCallback([this] {
        if (piggyText) piggyText->text = piggyLabel(ApplicationModel::currPiggyNum());
        MusicController::PlayMusicByName("piggy coin");
    });
    seq.appendInterval(0.5f).appendCallback([this] {
        if (piggyAnimation) piggyAnimation->setEnabled(false);
        piggyBankAni->setActive(false);
    });
    return seq;
}

void VictoryPage::checkRating() {
    // The current level has already moved past the level won.
    if (ApplicationModel::CurrLevel() > 2) RatingScreen::Instance->TryShow();
}

bool VictoryPage::isChestDue() const {
    engine::PreferenceStore* store = ApplicationModel::preferences();
    if (!store) return false;
    // The stars earned are stored already.
    return ChestReadiness::readyStarChest(ApplicationModel::currStars(), *store) ||
           ChestReadiness::readyLevelChest(ApplicationModel::CurrLevel(), *store);
}

void VictoryPage::OnNextClick() {
    if (!canOperate) return;
    canOperate = false;
    if (randomAni) randomAni->setEnabled(false);
    if (isChestDue()) {
        // The home screen hands the stars to the chest and opens it.
        pop->DoPopHideAnimation([this] {
            LevelBoard::Instance->releaseScene();
            HomeScreen::Instance->Show(starEarned);
            PlayScreen::Instance->Hide();
        });
        return;
    }
    pop->DoPopHideAnimation([this] {
        LevelBoard::Instance->GoToLevel(ApplicationModel::CurrLevel());
        canOperate = true;
    });
}

void VictoryPage::OnHomeClick() {
    if (!canOperate) return;
    canOperate = false;
    if (randomAni) randomAni->setEnabled(false);
    pop->DoPopHideAnimation([this] {
        LevelBoard::Instance->releaseScene();
        HomeScreen::Instance->Show(starEarned);
        PlayScreen::Instance->Hide();
    });
}

void VictoryPage::leaveHome(bool operateAfter) {
    pop->DoPopHideAnimation([this, operateAfter] {
        PlayScreen::Instance->Hide();
        LevelBoard::Instance->releaseScene();
        HomeScreen::Instance->Show(starEarned);
        if (operateAfter) canOperate = true;
    });
}

void VictoryPage::OnVedioClick() {
    if (!canOperate) return;
    if (randomAni) randomAni->setEnabled(false);
    if (arrow) {
        services.tweens.killByTarget(arrow);
        arrow->setLocalScale(1.0f);
        engine::punchScale(services.tweens, *arrow, glm::vec3(0.5f), 0.5f, 10, 1)
            .setEase(engine::EaseType::OutElastic);
    }

    const bool ready = AdManager::Instance->IsRewardReady("mute", "default");
    if (vedioBtn) WindowWiring::setActive(vedioBtn, "loading ads", !ready);
    if (ready) canOperate = false;

    StatisticsController::Instance->LogEventWithParam(
        GameConstant::VedioBtnClick,
        {{"stage", std::to_string(ApplicationModel::CurrLevel())}, {"name", "doubles_star"}});

    services.tweens.delayedCall(1.0f, [this] {
        LevelBoard::Instance->ShowReward(GameConstant::VictoryMulties, [this](bool earned) {
            const int m = randomAni ? randomAni->multiplier() : 1;
            StatisticsController::Instance->LogEventWithParam(
                GameConstant::PowerStarsGet, {{"power", static_cast<std::int64_t>(m)}});
            if (!earned) {
                // Closed early: home with the stars as they were.
                leaveHome(false);
                return;
            }
            canOperate = false;
            // The extra stars are the player's before they fly; when they
            // cannot be stored, home with the stars as they were.
            if (!LevelWin::addStars(starEarned * (m - 1))) {
                leaveHome(false);
                return;
            }
            flyExtraStars(starEarned * m).onComplete([this, m] {
                starEarned *= m;
                leaveHome(true);
            });
        });
        canOperate = true;
    });
}

glm::vec3 VictoryPage::toStarSpace(glm::vec2 canvasPoint) const {
    engine::Node* parent = node()->parent();
    if (!parent) return glm::vec3(canvasPoint, 0);
    glm::vec3 local =
        glm::inverse(engine::RectTransform::canvasMatrixOf(*parent)) * glm::vec3(canvasPoint, 1.0f);
    return glm::vec3(local.x, local.y, 0);
}

engine::Node* VictoryPage::getStar() {
    // Stars fly over the window, so they live beside it.
    engine::Node* parent = node()->parent() ? node()->parent() : node();
    return StarState::take(starsPool, StarTemplate, *parent, "bonus star");
}

glm::vec2 VictoryPage::getStartPos(glm::vec2 mp) {
    const float theta = services.random.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return mp + 80.0f * glm::vec2(std::cos(theta), std::sin(theta));
}

engine::Sequence& VictoryPage::flyExtraStars(int count) {
    const int icons = std::clamp(count, 3, 8);
    const int value = count / icons;
    const glm::vec3 end = toStarSpace(canvasPositionOf(targetPoint));
    const glm::vec2 spawn = canvasPositionOf(spawnPoint);

    auto& seq = services.tweens.sequence();
    seq.appendInterval(icons * StarFlight::GapSeconds + 1.5f);
    for (int i = 0; i < icons; ++i) {
        engine::Node* star = getStar();
        if (auto* image = star->getComponent<engine::Image>()) image->color = glm::vec4(1.0f);
        const glm::vec3 start = toStarSpace(getStartPos(spawn));
        star->setLocalPosition(start);
        star->setLocalScale(1.8f);

        const bool last = i == icons - 1;
        const int shown = last ? count : starEarned + value * i;
        StarFlight::insert(seq, services.tweens, *star, i, start, end, targetPoint, [this, shown] {
            setStarText(shown);
            MusicController::PlayMusicByName("star");
            ApplicationModel::MakeVibrate(HapticKind::LightImpact);
        });
    }
    return seq;
}

}  // namespace game
