#include "screens/level/FailPage.h"

#include "data/ApplicationModel.h"
#include "engine/core/Node.h"
#include "screens/level/LevelScreenContext.h"
#include "screens/level/LifeRules.h"
#include "screens/level/PlayScreen.h"
#include "screens/level/PopWindow.h"
#include "screens/level/WindowWiring.h"

namespace game {

namespace {
constexpr const char* HeartPath = "Whitebg/HeartBroken";
}

FailPage* FailPage::install(engine::Node& window, LevelScreenContext& context) {
    auto* page = window.addComponent<FailPage>(context);
    page->setup();
    return page;
}

FailPage::FailPage(LevelScreenContext& context) : ctx(context) {
    if (!Instance) Instance = this;
}

FailPage::~FailPage() {
    if (Instance == this) Instance = nullptr;
}

void FailPage::setup() {
    pop = WindowWiring::attachPop(*node(), ctx.tweens);
}

void FailPage::Show() {
    // Losing the level is what costs this life.
    LifeRules::takeLife();

    engine::Node* content = pop->contentParent;
    WindowWiring::setActive(content, HeartPath, false);
    pop->DoPopShowAnimation([content] { WindowWiring::setActive(content, HeartPath, true); });
    WindowWiring::wire(content, "home", [this] { OnHome(); });
    WindowWiring::wire(content, "try again", [this] { OnTryAgain(); });
}

void FailPage::OnHome() {
    // A second tap while the window closes would take a second life.
    if (pop->isHinding) return;
    LifeRules::spendLife(ctx.clock);
    pop->DoPopHideAnimation([this] {
        ctx.routes.showHome(0);
        ctx.play.Hide();
        if (ctx.board.releaseScene) ctx.board.releaseScene();
    });
}

void FailPage::OnTryAgain() {
    if (pop->isHinding) return;
    LifeRules::stampIfFull(ctx.clock);
    if (ApplicationModel::CurrLifes() < 1) {
        ctx.routes.openLivesOffer();
        return;
    }
    pop->DoPopHideAnimation([this] { ctx.routes.startFromHome(); });
}

}  // namespace game
