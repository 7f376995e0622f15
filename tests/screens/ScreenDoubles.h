#pragma once

#include <algorithm>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "board/LevelBoard.h"
#include "board/LevelHandOvers.h"
#include "board/PlayScreen.h"
#include "data/ApplicationModel.h"
#include "engine/core/InstanceClaim.h"
#include "engine/tween/TweenManager.h"
#include "screens/common/HomeHandOvers.h"
#include "screens/home/ProductGrants.h"
#include "services/AdManager.h"
#include "services/AlertPrompt.h"

namespace game::testing {

// Every request a screen makes of the board and of the other screens, in
// order, as text ("GoToLevel 5", "showHome 3", "openShop", ...).
struct CallLog {
    std::vector<std::string> entries;
    void add(const std::string& entry) { entries.push_back(entry); }
    bool has(const std::string& entry) const {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
};

// The board as the screens see it: writes each request down; the test sets
// what it answers. While it lives it is LevelBoard::Instance.
class RecordingBoard : public LevelBoard {
public:
    explicit RecordingBoard(CallLog& log) : log(log) {}

    bool won = false;
    bool cubesLeft = true;
    bool busy = false;
    std::function<void()> onHint, onUndo;
    // The cubes-back sequence of a full-tray revive; none: the test has no tweens.
    std::function<engine::Sequence&()> noSpaceRevive;
    // A flat camera by default: world x and y in -5..5 fill the viewport.
    std::function<glm::vec3(const glm::vec3&)> viewport = [](const glm::vec3& p) {
        return glm::vec3(p.x / 10 + 0.5f, p.y / 10 + 0.5f, 20);
    };

    bool canNotOperator() const override { return busy; }
    bool levelWon() const override { return won; }
    bool hasCubes() const override { return cubesLeft; }
    void HintLogic() override {
        if (onHint) onHint();
    }
    void UndoLogic() override {
        if (onUndo) onUndo();
    }
    void OnRevive_NoTime() override { log.add("OnRevive_NoTime"); }
    engine::Sequence& OnRevive_NoSpace() override {
        log.add("OnRevive_NoSpace");
        return noSpaceRevive();
    }
    void LogFinish(const std::string& result, int level, const std::string& reason) override {
        log.add("LogFinish " + result + " " + std::to_string(level) +
                (reason.empty() ? "" : " " + reason));
    }
    void GoToLevel(int level) override { log.add("GoToLevel " + std::to_string(level)); }
    void releaseScene() override { log.add("releaseScene"); }
    // Purchases are written down and granted when purchaseGranted is set,
    // as the purchase manager grants them: the product from its table and
    // the screen's own changes in one write.
    void Purchase(const std::string& productName, std::function<void()> onSuccess) override {
        log.add("Purchase " + productName);
        if (!purchaseGranted) return;
        ApplicationModel::atomically([&] {
            ProductGrants::grant(productName, ApplicationModel::clock());
            if (onSuccess) onSuccess();
        });
    }
    bool purchaseGranted = false;
    // Videos go to the ad façade as the board's would (the façade double
    // writes them down).
    void ShowReward(const std::string& position, std::function<void(bool)> adClosed) override {
        AdManager* ads = AdManager::Instance.linked();
        if (ads && ads->IsRewardReady(position, "default"))
            ads->ShowReward(position, std::move(adClosed), "default");
    }
    glm::vec3 viewportPointOf(const glm::vec3& world) const override { return viewport(world); }

private:
    CallLog& log;
    engine::InstanceClaim<LevelBoard> handle{LevelBoard::Instance, this};
};

// A play screen that writes down what the level screens ask of it. While it
// lives it is PlayScreen::Instance.
class FakePlayScreen : public PlayScreen {
public:
    explicit FakePlayScreen(engine::TweenManager& tweens, CallLog* log = nullptr)
        : tweens(tweens), log(log) {}

    void Show(int seconds) override { note("Show " + std::to_string(seconds)); }
    void Hide() override {
        note("Hide");
        if (log) log->add("HidePlayPage");
    }
    bool initing() const override { return isIniting; }
    int stars() const override { return starCount; }
    int timeStars() const override { return 0; }
    void setLevelTime(int seconds) override {
        levelTime = seconds;
        note("setLevelTime " + std::to_string(seconds));
    }
    void OnContinueTimeCD() override {
        clockRunning = true;
        note("OnContinueTimeCD");
    }
    void PauseTimeCD() override {
        clockRunning = false;
        note("PauseTimeCD");
    }
    void CalcuCombo() override {}
    void pauseComboCd() override { note("pauseComboCd"); }
    void continueComboCd() override { note("continueComboCd"); }
    void flyStar(glm::vec3, int) override {}
    void SetUndoState(bool) override {}
    void SetHintState(bool) override {}
    void Tutor1(glm::vec2) override {}
    void Tutor2() override {}
    void Tutor2Finished() override {}
    void OnSuccess() override {}
    engine::Sequence& SettleResult() override { return tweens.sequence(); }
    // The badge takes 1.7 s and counts the seconds in one every 0.02 s.
    engine::Sequence& addExtraTime(int seconds) override {
        clockRunning = false;
        note("addExtraTime " + std::to_string(seconds));
        auto& seq = tweens.sequence();
        seq.appendInterval(1.7f + 0.02f * seconds).appendCallback([this, seconds] {
            levelTime += seconds;
        });
        return seq;
    }
    std::vector<engine::Node*> boosterWindows() const override { return boosters; }

    bool has(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    bool isIniting = false;
    int starCount = 0;
    int levelTime = 0;
    bool clockRunning = true;
    std::vector<engine::Node*> boosters;
    std::vector<std::string> calls;

private:
    void note(const std::string& call) { calls.push_back(call); }

    engine::TweenManager& tweens;
    CallLog* log;
    engine::InstanceClaim<PlayScreen> handle{PlayScreen::Instance, this};
};

// The screens a level hands over to, each writing its opening down. While
// it lives it is the Instance of each of their interfaces.
class RecordingHandOvers : public HomeScreen, public RatingScreen, public ReviveScreen {
public:
    explicit RecordingHandOvers(CallLog& log)
        : log(log), lives(log, "openLivesOffer"), shop(log, "openShop") {}

    void Show(int stars) override { log.add("showHome " + std::to_string(stars)); }
    void startGame() override { log.add("startFromHome"); }
    void TryShow() override { log.add("tryRating"); }
    void Show(const std::string& reason) override { log.add("revive " + reason); }

private:
    // The lives offer and the shop open with the same verb; one writer each.
    template <typename Interface>
    struct Opening : Interface {
        Opening(CallLog& log, std::string entry) : log(log), entry(std::move(entry)) {}
        void Show() override { log.add(entry); }
        CallLog& log;
        std::string entry;
        engine::InstanceClaim<Interface> handle{Interface::Instance, this};
    };

    CallLog& log;
    Opening<LivesOfferScreen> lives;
    Opening<ShopScreen> shop;
    engine::InstanceClaim<HomeScreen> home{HomeScreen::Instance, this};
    engine::InstanceClaim<RatingScreen> rating{RatingScreen::Instance, this};
    engine::InstanceClaim<ReviveScreen> revive{ReviveScreen::Instance, this};
};

// The alerts the game shows, each written down as "title message". While it
// lives it is AlertPrompt::Instance.
class RecordingAlerts : public AlertPrompt {
public:
    void Show(const std::string& title, const std::string& message) override {
        shown.push_back(title + " " + message);
    }
    std::vector<std::string> shown;

private:
    engine::InstanceClaim<AlertPrompt> handle{AlertPrompt::Instance, this};
};

}  // namespace game::testing
