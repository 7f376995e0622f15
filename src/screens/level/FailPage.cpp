#include "screens/level/FailPage.h"

#include "board/LevelBoard.h"
#include "board/PlayScreen.h"
#include "data/ApplicationModel.h"
#include "data/MusicController.h"
#include "engine/core/Node.h"
#include "screens/common/HomeHandOvers.h"
#include "screens/level/LifeRules.h"
#include "screens/popup/PopWindow.h"
#include "screens/popup/WindowWiring.h"

namespace game {

namespace {
constexpr const char* HeartPath = "Whitebg/HeartBroken";
constexpr const char* HomeCostPath = "home/cost";

// A life is taken on the way home unless none is left or lives are unlimited.
bool homeCostsALife() {
    return !LifeRules::unlimited() && ApplicationModel::CurrLifes() > 0;
}
}  // namespace

FailPage* FailPage::install(engine::Node& window, const engine::EngineServices& services) {
    auto* page = window.addComponent<FailPage>(services);
    page->setup();
    return page;
}

FailPage::FailPage(const engine::EngineServices& services) : services(services) {}

FailPage::~FailPage() = default;

void FailPage::setup() {
    pop = WindowWiring::attachPop(*node(), services.tweens);
}

void FailPage::Show() {
    // Losing the level is what costs this life; from a full stock the
    // regeneration interval starts now, as wherever else a life is spent.
    LifeRules::spendLife(services.clock);

    engine::Node* content = pop->contentParent;
    WindowWiring::setActive(content, HeartPath, false);
    pop->DoPopShowAnimation([content] { WindowWiring::setActive(content, HeartPath, true); });
    // Going home from here takes one more life: the button says so first.
    WindowWiring::setActive(content, HomeCostPath, homeCostsALife());
    WindowWiring::wire(content, "home", [this] { OnHome(); });
    WindowWiring::wire(content, "try again", [this] { OnTryAgain(); });
}

void FailPage::OnHome() {
    // A second tap while the window closes would take a second life.
    if (pop->isHinding) return;
    LifeRules::spendLife(services.clock);
    pop->DoPopHideAnimation([] {
        HomeScreen::Instance->Show(0);
        PlayScreen::Instance->Hide();
        LevelBoard::Instance->releaseScene();
    });
}

void FailPage::OnTryAgain() {
    if (pop->isHinding) return;
    LifeRules::stampIfFull(services.clock);
    if (ApplicationModel::CurrLifes() < 1) {
        LivesOfferScreen::Instance->Show();
        return;
    }
    pop->DoPopHideAnimation([] { HomeScreen::Instance->startGame(); });
}

}  // namespace game
