#pragma once

#include "engine/core/Link.h"

#include <map>
#include <string>

#include "board/LevelHandOvers.h"
#include "engine/core/Component.h"
#include "engine/core/EngineServices.h"
#include "engine/core/InstanceClaim.h"

namespace engine {
class Node;
}

namespace game {

class PopWindow;

// The revive offer after a lost level ("out space": the tray is full, "out
// time": the clock ran out): continue for coins, or for a rewarded video up
// to three times a day. Declining opens the failure screen. The four offer
// windows are made from resources/revivewindow/ the first time each is needed.
class RevivePage : public engine::Component, public ReviveScreen {
public:
    static constexpr const char* OutTime = "out time";
    static constexpr const char* OutSpace = "out space";
    // Followed by year_month_day of the local date, no leading zeros.
    static constexpr const char* TodayFreeReviveKey = "today_free_revive_";

    static inline engine::Link<RevivePage> Instance{"RevivePage"};

    // Puts the page on its (empty) node; the windows are made below it.
    static RevivePage* install(engine::Node& page, const engine::EngineServices& services);

    explicit RevivePage(const engine::EngineServices& services);
    ~RevivePage() override;

    std::map<std::string, PopWindow*> reviveWindows;
    std::string reason;

    void Show(const std::string& reason) override;
    void initPage();
    // Made once from "revivewindow/" + name and kept; nullptr when it cannot be built.
    PopWindow* getReviveWindow(const std::string& windName);
    // Whether a free video revive is left today, and how many.
    bool todayFreeVedioRevive(int& timeLeft) const;
    void OnDailyFreeClick(PopWindow* wind);
    void OnConsumeCoinRevive(PopWindow* wind);

    // Continues the level after a revive: cubes back out of the tray, or a minute more.
    void ReviveLogic(const std::string& reason);

    // Today's key of the free video counter.
    std::string todayKey() const;

private:
    void decline(PopWindow* wind);
    // Hides the window, then closes the page and continues the level.
    void revive(PopWindow* wind);

    engine::EngineServices services;
    // The board knows the page by its interface.
    engine::InstanceClaim<ReviveScreen> screenHandle{ReviveScreen::Instance, this};
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<RevivePage> instanceClaim{Instance, this};
};

}  // namespace game
