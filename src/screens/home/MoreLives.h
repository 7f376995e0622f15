#pragma once

#include "engine/core/Link.h"

#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/InstanceClaim.h"
#include "engine/core/Node.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "screens/common/HomeHandOvers.h"

namespace engine {
class Text;
}

namespace game {

// The buy-lives pop-up: all five lives for 125 coins, or one for a rewarded
// video. While open it shows the count and the time to the next life ("Max"
// with a full stock), on the same rules as the life widgets.
//
// The window carries a PopWindow ("black bg" backdrop, "content" body). Children
// found by path below "content": "lives/count", "lives/time", "refill btn",
// "video btn" with its "loading ads" sign, and "CloseBtn".
class PopWindow;

class MoreLives : public LivesOfferScreen {
public:
    static inline engine::Link<MoreLives> Instance{"MoreLives"};

    // root: the node built from layouts/more_lives.json.
    MoreLives(engine::Node& root, engine::TweenManager& tweens, engine::RoutineScheduler& routines,
              const engine::Clock& clock);
    ~MoreLives();
    MoreLives(const MoreLives&) = delete;
    MoreLives& operator=(const MoreLives&) = delete;

    void Show() override;
    void HidePage();
    // Hides the pop-up; whenHidden (may be empty) runs once the hide has ended.
    void hide(std::function<void()> whenHidden);

    void OnConsumeClick();
    void OnVedioClick();
    void OnLiveChanged();

    engine::Node& root() const { return page; }
    PopWindow& popWindow() const { return *pop; }
    bool isShowing() const;
    // The close button; the home screen re-wires it for each opening.
    engine::Node* closeButton() const;

    engine::Text* lifeCountDesp = nullptr;
    engine::Text* countDownText = nullptr;
    engine::Node* vedioBtn = nullptr;
    engine::RoutineId timeCdCor = 0;

private:
    // What the pop-up does each time it opens.
    void opened();
    void showCount();

    engine::Node& page;
    PopWindow* pop = nullptr;
    engine::RoutineScheduler& routines;
    const engine::Clock& clock;
    // The level screens know the pop-up by its interface.
    engine::InstanceClaim<LivesOfferScreen> offerHandle{LivesOfferScreen::Instance, this};
    // This screen's own handle, held while it lives.
    engine::InstanceClaim<MoreLives> instanceClaim{Instance, this};
};

}  // namespace game
