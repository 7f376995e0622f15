#pragma once

#include "engine/core/Link.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "board/PlayScreen.h"
#include "engine/core/Component.h"
#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/StateReport.h"
#include "engine/routine/Routine.h"

namespace engine {
class Node;
class Random;
class RoutineScheduler;
class Sequence;
class Slider;
class Text;
class TweenManager;
}  // namespace engine

namespace game {

class BoosterButtons;
class PopWindow;
class TutorialGuide;
class UnlockMoment;

// The screen over the board while a level is played: the level number, the
// level clock, the combo bar with its multiplier and the star counter that
// collects the stars flying out of merged cubes. It owns the clock and starts
// the out-of-time flow; it hosts the booster buttons and the first level's
// tutorials, and turns the time left into stars when the level is won.
//
// Built on the root of layouts/play.json; it adds the booster purchase pop-up
// (layouts/booster_buy.json) and the tutorial hints (layouts/tutorial.json)
// under that root.
class PlayPage : public engine::Component, public PlayScreen, public engine::StateReport {
public:
    static inline engine::Link<PlayPage> Instance{"PlayPage"};

    static constexpr const char* LayoutPath = "layouts/play.json";
    static constexpr const char* BoosterLayoutPath = "layouts/booster_buy.json";
    // How large a new combo level's label flashes before it settles.
    static constexpr float ComboFlashScale = 1.8f;
    static constexpr const char* TutorialLayoutPath = "layouts/tutorial.json";
    static constexpr int UnlimitedSeconds = 100000;
    static constexpr int MaxCombo = 16;

    // Adds the page to the root of its layout and finds its parts.
    static PlayPage* attach(engine::Node& root, const engine::EngineServices& services);

    explicit PlayPage(const engine::EngineServices& services);
    ~PlayPage() override;
    // The clock, the stars, the combo, the tutorial's lesson and the glowing
    // boosters, as the simulator's state shows them (PlayPageState.cpp).
    void reportState(nlohmann::json& state, const engine::StateView& view) const override;

    // ---- screen verbs ----------------------------------------------------
    void Show(int seconds) override;
    void InitPage();
    void Hide() override;
    bool initing() const override { return isInitingGame; }
    int stars() const override { return currStars; }
    int timeStars() const override;
    void setLevelTime(int seconds) override { levelTime = seconds; }
    std::vector<engine::Node*> boosterWindows() const override;

    // ---- clock -------------------------------------------------------------
    void OnContinueTimeCD() override;
    void PauseTimeCD() override;
    bool isClockRunning() const;
    // "02:05"; the caller shows "unlimited" above UnlimitedSeconds.
    static std::string clockText(int seconds);

    // ---- combo -------------------------------------------------------------
    void CalcuCombo() override;
    void pauseComboCd() override;
    void continueComboCd() override;
    float getSecondsByCombo(int combo) const;

    // ---- stars -------------------------------------------------------------
    void flyStar(glm::vec3 fromPos, int order) override;
    engine::Node* getStar();
    // Makes the stars of a merge ahead (a loading step), so the first merge
    // does not build them from their layout while it plays.
    void warmStarPool(int count);
    void addStarAni(int star);
    glm::vec3 getStartPos(glm::vec3 mp);

    // ---- end of level ------------------------------------------------------
    void OnSuccess() override;
    // Animates the added seconds into the clock; the returned sequence only
    // waits until they are in, for the caller to append to. The clock stays
    // stopped until the caller restarts it.
    engine::Sequence& addExtraTime(int seconds) override;
    // Turns the time left into stars; the caller appends the victory screen.
    engine::Sequence& SettleResult() override;
    // Switches every in-level pop-up off at once.
    void CloseOpenedPopWindow();

    // ---- boosters and tutorials (forwarded) --------------------------------
    void initPropBtns();
    void SetHintState(bool canHint) override;
    void SetUndoState(bool canUndo) override;
    void OnHintClick();
    void OnUndoClick();
    void Tutor1(glm::vec2 position_canvas) override;
    void OnTutor1Finished();
    void Tutor2() override;
    void Tutor2Finished() override;
    const TutorialGuide& tutorialGuide() const { return *tutorials; }

    // A world point's position on the page's canvas (canvas middle is 0).
    glm::vec2 canvasPositionOfWorld(const glm::vec3& world) const;
    // Below the combo bar, above the boosters (placed by the level build).
    std::optional<engine::UiRect> shapeBand() const override;

    // ---- fields ------------------------------------------------------------
    int levelTime = 0;
    bool isInitingGame = true;
    engine::Node* addTimeClock = nullptr;
    engine::RoutineId timeDownCor = 0;
    engine::Text* currLevel = nullptr;
    engine::Text* timeDesp = nullptr;
    engine::Slider* comboProgress = nullptr;
    engine::Text* comboNum = nullptr;
    int currComboNum = 1;
    std::vector<engine::Node*> starsPool;
    std::string starPrefab = "layouts/fly_star.json";
    engine::Node* starTargetPos = nullptr;
    engine::Node* starIcon = nullptr;
    engine::Text* starText = nullptr;
    int currStars = 0;
    engine::Node* clockPosition = nullptr;
    engine::Node* starEndPosition = nullptr;
    std::vector<float> comobTime;

    std::unique_ptr<BoosterButtons> boosters;
    std::unique_ptr<TutorialGuide> tutorials;
    // A booster's first level: its pop-up and its button's glow.
    std::unique_ptr<UnlockMoment> unlocks;
    PopWindow* moreBooster = nullptr;
    PopWindow* morePropWindow = nullptr;

    engine::TweenManager& tweens() { return services.tweens; }

private:
    engine::Routine timeDown();
    void showClock();
    // Puts an icon of the star pool at a canvas point.
    void placeAt(engine::Node& icon, glm::vec2 canvasPoint);
    glm::vec2 canvasPointOf(const engine::Node& node) const;
    void releaseStar(engine::Node* star);
    void startComboDrain(float from, float seconds, bool logEnd, bool linear);
    // The combo bar back to its resting size, its pulse over.
    void restComboBar();

    engine::EngineServices services;
    // The board and the level pop-ups know the page by its interface.
    engine::InstanceClaim<PlayScreen> screenHandle{PlayScreen::Instance, this};
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<PlayPage> instanceClaim{Instance, this};
};

}  // namespace game
