#include "screens/level/PlayPage.h"

#include "services/AdManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "board/LevelBoard.h"
#include "board/LevelHandOvers.h"
#include "data/ApplicationModel.h"
#include "data/ComfortSettings.h"
#include "data/LevelWin.h"
#include "data/MusicController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/common/FlyCoinEffectManager.h"
#include "screens/common/HomeHandOvers.h"
#include "screens/common/StarState.h"
#include "screens/common/UiPoints.h"
#include "screens/level/BoosterButtons.h"
#include "screens/level/MultiplierText.h"
#include "screens/level/PausePage.h"
#include "screens/level/SettlePlan.h"
#include "screens/level/TutorialGuide.h"
#include "screens/level/UnlockMoment.h"
#include "screens/popup/PopWindow.h"

namespace game {

using engine::EaseType;

namespace {

// A part of the layout the page cannot do without: a missing one is logged.
engine::Node* part(engine::Node& root, std::string_view path) {
    engine::Node* found = root.find(path);
    if (!found) engine::Log::error("play screen layout has no " + std::string(path));
    return found;
}

template <typename T>
T* partWith(engine::Node& root, std::string_view path) {
    engine::Node* found = part(root, path);
    return found ? found->getComponent<T>() : nullptr;
}

void setText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

PlayPage* PlayPage::attach(engine::Node& root, const engine::EngineServices& services) {
    auto* page = root.addComponent<PlayPage>(services);
    page->currLevel = partWith<engine::Text>(root, "top bar/level");
    page->clockPosition = part(root, "top bar/clock");
    page->timeDesp = partWith<engine::Text>(root, "top bar/clock/time");
    page->starEndPosition = part(root, "top bar/stars");
    page->starIcon = part(root, "top bar/stars/star icon");
    page->starTargetPos = part(root, "top bar/stars/star target");
    page->starText = partWith<engine::Text>(root, "top bar/stars/star text");
    page->comboProgress = partWith<engine::Slider>(root, "combo/combo bar");
    page->comboNum = partWith<engine::Text>(root, "combo/combo num");
    page->addTimeClock = part(root, "add time clock");

    // The tutorial hints lie over the page, the purchase pop-up over both.
    page->tutorials = std::make_unique<TutorialGuide>(page->services.tweens);
    if (engine::Node* tutorial = engine::LayoutLoader::load(TutorialLayoutPath, root))
        page->tutorials->attach(*tutorial);
    if (engine::Node* buy = engine::LayoutLoader::load(BoosterLayoutPath, root)) {
        buy->setActive(false);
        page->morePropWindow =
            PopWindow::attach(*buy, page->services.tweens, {"title/booster name"});
        // One window both sells and is closed by its close button.
        page->moreBooster = page->morePropWindow;
    }
    page->boosters = std::make_unique<BoosterButtons>(*page);
    page->boosters->attach(root.find("boosters/hint btn"), root.find("boosters/undo btn"));
    PopWindow* unlockWindow = nullptr;
    if (engine::Node* unlock = engine::LayoutLoader::load(UnlockMoment::Layout, root)) {
        unlock->setActive(false);
        unlockWindow = PopWindow::attach(*unlock, page->services.tweens, {"title/text"});
        // Back closes it as its one button does.
        unlockWindow->closePath = "ok btn";
    }
    page->unlocks = std::make_unique<UnlockMoment>(
        page->services.tweens, unlockWindow, page->boosters->hintBtn, page->boosters->undoBtn);
    page->boosters->unlocks = page->unlocks.get();
    return page;
}

PlayPage::PlayPage(const engine::EngineServices& services) : services(services) {
    // Each step of a combo chain leaves half a second less to reach the next.
    for (int i = 0; i < 15; ++i)
        comobTime.push_back(10.0f - 0.5f * float(i));
}

PlayPage::~PlayPage() {
    if (timeDownCor) services.routines.stop(timeDownCor);
    services.tweens.killById("comboAni");
}

// ---- screen verbs ------------------------------------------------------------

void PlayPage::Show(int seconds) {
    levelTime = seconds;
    currComboNum = 1;
    currStars = 0;
    node()->setActive(true);
    InitPage();
    OnContinueTimeCD();
    SetUndoState(false);
    SetHintState(true);
    tutorials->hideHints();
    // A booster new on this level says so; the clock and the combo wait for it.
    if (unlocks && unlocks->showIfDue([this] {
            OnContinueTimeCD();
            continueComboCd();
        }))
        PauseTimeCD();
}

void PlayPage::InitPage() {
    isInitingGame = false;
    // A chain left running by the level before must not drain the new bar.
    tweens().killById("comboAni");
    restComboBar();
    if (comboProgress) {
        tweens().killByTarget(comboProgress);
        comboProgress->setValue(0);
    }
    setText(comboNum, MultiplierText::of(1));
    if (addTimeClock) addTimeClock->setActive(false);
    setText(currLevel, "Level " + std::to_string(ApplicationModel::CurrLevel()));
    setText(starText, "0");
    PauseTimeCD();
    showClock();
    initPropBtns();
}

void PlayPage::Hide() {
    node()->setActive(false);
}

// ---- clock -------------------------------------------------------------------

std::string PlayPage::clockText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void PlayPage::showClock() {
    const bool unlimited = levelTime > UnlimitedSeconds;
    setText(timeDesp, unlimited ? "" : clockText(std::max(levelTime, 0)));
    if (timeDesp)
        if (engine::Node* sign = timeDesp->node()->findChild("unlimited"))
            sign->setActive(unlimited);
}

void PlayPage::OnContinueTimeCD() {
    // A booster's unlock moment holds the clock until the player closes it,
    // whatever else closes meanwhile (an ad that followed the drop-in).
    if (unlocks && unlocks->isShowing()) return;
    PauseTimeCD();
    timeDownCor = services.routines.start(timeDown(), node());
}

void PlayPage::PauseTimeCD() {
    if (timeDownCor) services.routines.stop(timeDownCor);
    timeDownCor = 0;
}

bool PlayPage::isClockRunning() const {
    return timeDownCor != 0 && services.routines.isRunning(timeDownCor);
}

// One step a second: show the time left, take a second off, wait. The
// out-of-time flow starts one second after "00:00" was shown.
engine::Routine PlayPage::timeDown() {
    showClock();
    if (levelTime > UnlimitedSeconds) co_return;
    while (levelTime >= 0) {
        // An ad on screen never costs the player time: the clock holds while it shows.
        while (AdManager::Instance->isShowingAd())
            co_await engine::NextFrame();
        // Nor does a lesson: the clock waits while a tutorial waits for the player.
        while (tutorials && tutorials->waitingForPlayer())
            co_await engine::NextFrame();
        setText(timeDesp, clockText(levelTime));
        --levelTime;
        co_await engine::WaitSeconds(1);
    }
    timeDownCor = 0;
    if (LevelBoard::Instance->levelWon()) co_return;
    pauseComboCd();
    CloseOpenedPopWindow();
    ReviveScreen::Instance->Show("out time");
    MusicController::PlayMusicByName("timeout", 1, 1);
    ApplicationModel::RecordFail();
}

// ---- combo -------------------------------------------------------------------

float PlayPage::getSecondsByCombo(int combo) const {
    if (combo >= MaxCombo) return 3.0f;
    return comobTime[std::clamp(combo - 2, 0, int(comobTime.size()) - 1)];
}

void PlayPage::CalcuCombo() {
    MusicController::PlayMusicByName(std::to_string(std::clamp(currComboNum, 1, 8)), 1, 1);
    currStars += currComboNum;
    // A merge after the winning one: its stars join the win's, stored at once.
    if (LevelBoard::Instance->levelWon()) LevelWin::addStars(currComboNum);
    currComboNum = std::min(currComboNum + 1, MaxCombo);

    tweens().killById("comboAni");
    if (comboProgress) tweens().killByTarget(comboProgress);
    if (comboNum) {
        engine::Node* label = comboNum->node();
        tweens().killByTarget(label);
        label->setLocalScale(1.0f);
        // Each new level flashes larger for a moment, then settles with a punch.
        if (!ComfortSettings::reducedMotion()) {
            label->setLocalScale(ComboFlashScale);
            auto& flash = tweens().sequence().setTarget(label);
            flash.append(
                engine::scaleTo(tweens(), *label, 1.0f, 0.18f).setEase(engine::EaseType::OutQuad));
            flash.append(engine::punchScale(tweens(), *label, glm::vec3(0.3f), 0.2f, 10, 1));
            flash.onComplete([label] { label->setLocalScale(1.0f); });
        }
    }
    setText(comboNum, MultiplierText::of(currComboNum));
    if (comboProgress) comboProgress->setValue(1);
    startComboDrain(1, getSecondsByCombo(currComboNum), true, true);
}

// The bar drains over the window; when it is empty the chain ends.
void PlayPage::startComboDrain(float from, float seconds, bool logEnd, bool linear) {
    engine::Slider* bar = comboProgress;
    auto& chain = tweens().sequence().setId("comboAni");
    if (bar) {
        // The bar pulses as it drains: faster the higher the combo, harder as
        // it runs out. The pulse lives in the drain, so it stops with it.
        const float window = getSecondsByCombo(currComboNum);
        const float beats = 1.2f + 0.25f * static_cast<float>(currComboNum - 2);
        const bool pulse = !ComfortSettings::reducedMotion();
        auto& drain = tweens().fromTo<float>(
            [bar, window, beats, pulse](float v) {
                bar->setValue(v);
                if (!pulse) return;
                const float elapsed = (1.0f - v) * window;
                const float wave = 0.5f + 0.5f * std::sin(elapsed * beats * 6.2831853f);
                const float strength = 0.04f + 0.12f * (1.0f - v);
                bar->node()->setLocalScale({1.0f, 1.0f + strength * wave, 1.0f});
            },
            from, 0, seconds);
        if (linear) drain.setEase(EaseType::Linear);
        chain.append(drain);
    } else {
        chain.appendInterval(seconds);
    }
    chain.appendCallback([this, logEnd] {
        restComboBar();
        if (logEnd) engine::Log::debug("currComboNum = " + std::to_string(currComboNum));
        currComboNum = 1;
        setText(comboNum, MultiplierText::of(1));
    });
}

void PlayPage::pauseComboCd() {
    tweens().killById("comboAni");
    if (comboProgress) tweens().killByTarget(comboProgress);
    restComboBar();
}

void PlayPage::restComboBar() {
    if (comboProgress) comboProgress->node()->setLocalScale(1.0f);
}

void PlayPage::continueComboCd() {
    if (currComboNum <= 1) return;
    const float value = comboProgress ? comboProgress->value() : 0;
    startComboDrain(value, value * getSecondsByCombo(currComboNum), false, false);
}

// ---- stars -------------------------------------------------------------------

glm::vec2 PlayPage::canvasPositionOfWorld(const glm::vec3& world) const {
    glm::vec3 viewport = LevelBoard::Instance->viewportPointOf(world);
    return engine::Canvas::canvasPositionOf(glm::vec2(viewport), UiPoints::canvasSizeOf(*node()));
}

glm::vec2 PlayPage::canvasPointOf(const engine::Node& target) const {
    return UiPoints::canvasPointOf(target);
}

void PlayPage::placeAt(engine::Node& icon, glm::vec2 canvasPoint) {
    icon.setLocalPosition(UiPoints::localPositionAt(icon, canvasPoint));
}

engine::Node* PlayPage::getStar() {
    for (engine::Node* star : starsPool) {
        auto* state = star->getComponent<StarState>();
        if (!star->activeSelf() && !(state && state->isUsing)) {
            star->setActive(true);
            if (state) state->isUsing = true;
            return star;
        }
    }
    // Stars fly over the page, so they live beside it.
    engine::Node* parent = node()->parent() ? node()->parent() : node();
    engine::Node* star = engine::LayoutLoader::load(starPrefab, *parent);
    if (!star) star = parent->createChild("fly star");
    star->addComponent<StarState>()->isUsing = true;
    star->setActive(true);
    starsPool.push_back(star);
    return star;
}

void PlayPage::warmStarPool(int count) {
    std::vector<engine::Node*> made;
    for (int i = 0; i < count; ++i)
        made.push_back(getStar());
    for (engine::Node* star : made)
        releaseStar(star);
}

void PlayPage::releaseStar(engine::Node* star) {
    star->setActive(false);
    if (auto* state = star->getComponent<StarState>()) state->isUsing = false;
}

void PlayPage::flyStar(glm::vec3 fromPos, int order) {
    const glm::vec2 from = canvasPositionOfWorld(fromPos);
    engine::Node* star = getStar();
    tweens().killByTarget(star);
    placeAt(*star, from);
    star->setLocalScale(0.0f);

    const glm::vec2 to = starTargetPos ? canvasPointOf(*starTargetPos) : glm::vec2(0);
    const float seconds = float(order) * 0.1f + glm::distance(from, to) / 4000.0f;
    const glm::vec3 end = UiPoints::localPositionAt(*star, to);

    // Reduced motion: the star is there at once and flies in 0.15 s.
    auto& flight = tweens().sequence().setTarget(star);
    if (ComfortSettings::reducedMotion()) {
        star->setLocalScale(1.2f);
        flight.append(
            engine::localMoveTo(tweens(), *star, end, ComfortSettings::ReducedMotionSeconds)
                .setEase(EaseType::InSine));
    } else {
        flight.append(engine::scaleTo(tweens(), *star, 1.2f, 0.24f));
        flight.append(engine::localMoveTo(tweens(), *star, end, seconds).setEase(EaseType::InSine));
    }
    flight.appendCallback([this, star, to] {
        MusicController::PlayMusicByName("star", 1, 1);
        FlyCoinEffectManager::Instance->PlayEffect(to, FlyType::Star);
        if (starEndPosition) {
            tweens().killByTarget(starEndPosition);
            starEndPosition->setLocalScale(1.0f);
            engine::punchScale(tweens(), *starEndPosition, glm::vec3(0.4f), 0.2f, 10, 1);
        }
        // Hidden two frames later, so the burst has taken over.
        const float frame = services.routines.clock().deltaTime();
        tweens().delayedCall(2 * frame, [this, star] { releaseStar(star); });
        addStarAni(currStars);
    });
}

void PlayPage::addStarAni(int star) {
    if (starIcon) {
        engine::Node* icon = starIcon;
        tweens().killByTarget(icon, true);
        icon->setLocalScale(1.0f);
        engine::punchScale(tweens(), *icon, glm::vec3(0.2f), 0.1f, 10, 1).onComplete([icon] {
            icon->setLocalScale(1.0f);
        });
    }
    setText(starText, std::to_string(star));
}

glm::vec3 PlayPage::getStartPos(glm::vec3 mp) {
    const float angle = services.random.range(0.0f, 2 * std::numbers::pi_v<float>);
    return mp + glm::vec3(std::cos(angle), std::sin(angle), 0) / 6.0f;
}

// ---- end of level --------------------------------------------------------------

void PlayPage::OnSuccess() {
    tweens().killById("comboAni");
    restComboBar();
    if (comboProgress) {
        tweens().killByTarget(comboProgress);
        comboProgress->setValue(0);
    }
    PauseTimeCD();
}

engine::Sequence& PlayPage::addExtraTime(int seconds) {
    PauseTimeCD();
    constexpr float FlyEnds = 1.7f;
    constexpr float SecondStep = 0.02f;
    if (addTimeClock && clockPosition) {
        engine::Node* badge = addTimeClock;
        engine::Node* clock = clockPosition;
        badge->setLocalPosition(glm::vec3(0));
        if (engine::Node* label = badge->findChild("add seconds"))
            if (auto* text = label->getComponent<engine::Text>())
                text->text = "+ " + std::to_string(seconds) + "s";
        tweens().killByTarget(badge);
        badge->setLocalScale(0.0f);
        badge->setActive(true);
        const glm::vec3 target = UiPoints::localPositionAt(*badge, canvasPointOf(*clock));

        // The badge pops up, shrinks and flies into the clock; then the seconds
        // count in one at a time.
        auto& show = tweens().sequence().setTarget(badge);
        show.append(engine::scaleTo(tweens(), *badge, 1.7f, 0.5f).setEase(EaseType::OutBack));
        show.insert(1.0f, engine::scaleTo(tweens(), *badge, 0.4f, 0.2f).setEase(EaseType::InSine));
        show.insert(1.1f,
                    engine::localMoveTo(tweens(), *badge, target, 0.6f).setEase(EaseType::InSine));
        show.insertCallback(FlyEnds, [this, badge, clock] {
            badge->setActive(false);
            tweens().killByTarget(clock);
            clock->setLocalScale(1.0f);
            engine::punchScale(tweens(), *clock, glm::vec3(0.5f), 0.3f, 10, 1);
        });
        for (int i = 1; i <= seconds; ++i)
            show.insertCallback(FlyEnds + SecondStep * float(i), [this] {
                ++levelTime;
                showClock();
            });
    } else {
        levelTime += seconds;
        showClock();
    }
    return tweens().sequence().appendInterval(FlyEnds + SecondStep * float(seconds));
}

int PlayPage::timeStars() const {
    return levelTime > UnlimitedSeconds ? 0 : SettlePlan::of(levelTime).timeStars;
}

engine::Sequence& PlayPage::SettleResult() {
    // A window opened while the winning triple merged (the pause, its quit
    // confirmation, a booster offer) gives way: the victory window follows.
    CloseOpenedPopWindow();
    pauseComboCd();
    PauseTimeCD();
    auto& result = tweens().sequence();
    if (levelTime > UnlimitedSeconds) return result;

    const SettlePlan plan = SettlePlan::of(levelTime);
    const int t = plan.timeStars;
    const int icons = plan.icons;
    levelTime = icons;

    const glm::vec2 e = starEndPosition ? canvasPointOf(*starEndPosition) : glm::vec2(0);
    const glm::vec2 k = clockPosition ? canvasPointOf(*clockPosition) : glm::vec2(0);
    const glm::vec2 burstAt = starTargetPos ? canvasPointOf(*starTargetPos) : e;
    const int baseStars = currStars;

    // Each icon leaves the clock, dips and curves into the star counter.
    for (int i = 0; i < icons; ++i) {
        engine::Node* star = getStar();
        tweens().killByTarget(star);
        star->setLocalScale(1.0f);
        const glm::vec3 start = getStartPos(glm::vec3(k, 0));
        const glm::vec2 p(start);
        const float r = services.random.range(0.5f, 0.6f);
        const glm::vec2 a(p.x, p.y - std::abs(p.y) * r);
        const glm::vec2 b(p.x + (e.x - p.x) * 0.5f, a.y - (a.y - e.y) * 0.5f);
        const float dy = std::abs(p.y - e.y);
        const float bend = dy > 0 ? 0.1f * std::abs(p.x - e.x) / dy : 0.0f;
        const glm::vec2 d(b.x + bend, b.y - 0.1f);
        const glm::vec2 c(b.x - bend, b.y + 0.1f);
        const glm::vec2 f(e.x, e.y - 0.2f);
        // The path runs in the star's parent, through the same canvas points.
        std::vector<glm::vec3> points;
        for (glm::vec2 point : {p, a, d, b, c, f, e})
            points.push_back(UiPoints::localPositionAt(*star, point));
        star->setLocalPosition(points.front());
        star->setActive(false);

        const float delay = 0.07f * float(i);
        const bool last = i == icons - 1;
        const int shown = baseStars + (t / icons) * i;
        tweens().delayedCall(delay, [star] { star->setActive(true); }).setTarget(star);
        tweens()
            .path([star](glm::vec3 at) { star->setLocalPosition(at); }, points, 1.2f, 10)
            .setDelay(delay)
            .setEase(EaseType::InSine)
            .setTarget(star)
            .onComplete([this, star, i, last, shown, burstAt] {
                if (i % 3 == 0) {
                    FlyCoinEffectManager::Instance->PlayEffect(burstAt, FlyType::Star);
                    ApplicationModel::MakeVibrate(HapticKind::LightImpact);
                }
                releaseStar(star);
                addStarAni(shown);
                MusicController::PlayMusicByName(last ? "star_last" : "star", 1, 1);
            });
    }

    // Meanwhile the clock counts the time stars down to nothing.
    auto& countDown = tweens().sequence().appendInterval(0.5f);
    for (int i = 0; i < icons; ++i) {
        const float value = float(t) - plan.step * float(i);
        countDown.appendCallback([this, value] {
            const int minutes = int(std::nearbyint(value / 60.0f));
            const int secs = int(std::nearbyint(std::fmod(value, 60.0f)));
            char text[32];
            std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
            setText(timeDesp, text);
        });
        countDown.appendInterval(0.06f);
    }
    countDown.appendCallback([this] { setText(timeDesp, "00:00"); });

    result.appendInterval(float(icons) * 0.07f + 1.2f);
    result.appendCallback([this, t] {
        currStars += t;
        addStarAni(currStars);
    });
    result.appendInterval(0.3f);
    return result;
}

void PlayPage::CloseOpenedPopWindow() {
    if (moreBooster) moreBooster->node()->setActive(false);
    if (morePropWindow) morePropWindow->node()->setActive(false);
    PausePage::Instance->CloseOpenedPopWindow();
}

std::vector<engine::Node*> PlayPage::boosterWindows() const {
    return {moreBooster ? moreBooster->node() : nullptr,
            morePropWindow ? morePropWindow->node() : nullptr,
            unlocks && unlocks->window ? unlocks->window->node() : nullptr};
}

// ---- boosters and tutorials ----------------------------------------------------

void PlayPage::initPropBtns() {
    if (boosters) boosters->initPropBtns();
}
void PlayPage::SetHintState(bool canHint) {
    if (boosters) boosters->SetHintState(canHint);
}
void PlayPage::SetUndoState(bool canUndo) {
    if (boosters) boosters->SetUndoState(canUndo);
}
void PlayPage::OnHintClick() {
    if (boosters) boosters->OnHintClick();
}
void PlayPage::OnUndoClick() {
    if (boosters) boosters->OnUndoClick();
}
void PlayPage::Tutor1(glm::vec2 position_canvas) {
    tutorials->Tutor1(position_canvas);
}
void PlayPage::OnTutor1Finished() {
    tutorials->OnTutor1Finished();
}
void PlayPage::Tutor2() {
    tutorials->Tutor2();
}
void PlayPage::Tutor2Finished() {
    tutorials->Tutor2Finished();
}

// ---- the shape's band ----------------------------------------------------------

std::optional<engine::UiRect> PlayPage::shapeBand() const {
    const engine::Node* combo = node()->find("combo");
    const engine::Node* hint = node()->find("boosters/hint btn");
    const engine::Node* undo = node()->find("boosters/undo btn");
    if (!combo || !hint || !undo) return std::nullopt;
    using engine::RectTransform;
    engine::UiRect page = RectTransform::rectOf(*node());
    float top = RectTransform::rectOf(*combo).min.y;
    float bottom = std::max(RectTransform::rectOf(*hint).max.y, RectTransform::rectOf(*undo).max.y);
    if (bottom >= top) return std::nullopt;
    return engine::UiRect{{page.min.x, bottom}, {page.max.x, top}};
}

}  // namespace game
