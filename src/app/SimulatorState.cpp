// What the simulator's "state" prints: the board, the screens, the economy,
// the store and the window, read from the running game.
#include <cmath>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "app/GameScreens.h"
#include "app/SimNetwork.h"
#include "app/Simulator.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "board/SlotDesp.h"
#include "data/ApplicationModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/UrlRecorder.h"
#include "screens/home/AlertPage.h"
#include "screens/home/ChestOpenedAnimation.h"
#include "screens/home/Chests.h"
#include "screens/home/GiftPop.h"
#include "screens/home/LifesController.h"
#include "screens/home/PiggyBankPage.h"
#include "screens/level/PlayPage.h"
#include "screens/level/TutorialGuide.h"
#include "screens/level/UnlockMoment.h"

namespace game {

namespace {

// Pixels in state, to a tenth.
double tenths(float value) {
    return std::round(value * 10.0) / 10.0;
}

}  // namespace

nlohmann::json Simulator::boardState() {
    nlohmann::json s;
    GameManager* gm = GameManager::Instance.linked();
    if (!gm) return s;
    auto idOf = [this](const CubeDesp* cube) -> nlohmann::json {
        int id = cube ? cubeId(cube) : -1;
        return id >= 0 ? nlohmann::json(id) : nlohmann::json(nullptr);
    };
    nlohmann::json cubes = nlohmann::json::array();
    for (CubeDesp* cube : gm->allCubes) {
        glm::vec2 screen = screenPointOf(cube->node()->position());
        cubes.push_back({{"id", idOf(cube)},
                         {"type", cube->cubeType},
                         {"cell", {cube->posInMap.x, cube->posInMap.y, cube->posInMap.z}},
                         {"visible", cube->Visible()},
                         {"screen", {tenths(screen.x), tenths(screen.y)}}});
    }
    s["cubes"] = cubes;
    nlohmann::json slots = nlohmann::json::array();
    for (SlotDesp* slot : gm->waitZoneSlots)
        slots.push_back(idOf(slot->CurrCubeHolder()));
    s["slots"] = slots;
    nlohmann::json tray = nlohmann::json::array();
    for (CubeDesp* cube : gm->cubesInSlots)
        tray.push_back(idOf(cube));
    s["tray"] = tray;
    nlohmann::json pairs = nlohmann::json::array();
    for (auto& group : gm->pairs) {
        nlohmann::json ids = nlohmann::json::array();
        for (CubeDesp* cube : group)
            ids.push_back(idOf(cube));
        pairs.push_back(ids);
    }
    s["pairs"] = pairs;
    nlohmann::json placed = nlohmann::json::array();
    for (CubeDesp* cube : gm->placedCubes)
        placed.push_back(idOf(cube));
    s["placed"] = placed;
    s["flags"] = {{"isStartingAni", gm->isStartingAni},
                  {"isTightening", gm->isTightening},
                  {"isHinting", gm->isHinting},
                  {"isUndoing", gm->isUndoing},
                  {"isShuffling", gm->isShuffling},
                  {"gameOver", gm->gameOver},
                  {"success", gm->success}};
    return s;
}

// ---- The home economy: links written down, chests, piggy bank, offer ----
nlohmann::json Simulator::economyState() {
    nlohmann::json s;
    auto orNull = [](auto value, bool present) {
        return present ? nlohmann::json(value) : nlohmann::json(nullptr);
    };
    nlohmann::json chests = {{"stars", ApplicationModel::currStars()}};
    if (auto* home = dynamic_cast<Chests*>(HomeChests::Instance.linked())) {
        chests["starText"] = home->currStarsDesp ? home->currStarsDesp->text : "";
        chests["starReady"] = orNull(home->starsBoxFullLv, home->hasStarsBoxFull);
        chests["levelReady"] = orNull(home->levelBoxLv, home->hasLevelBoxeFull);
    }
    if (ChestOpenedAnimation* reward = ChestOpenedAnimation::Instance.linked())
        chests["reward"] = reward->isShowing()
                               ? nlohmann::json{{"chest", reward->isLevel ? "level" : "star"},
                                                {"number", reward->chestLv},
                                                {"coins", reward->coinNum},
                                                {"booster", reward->booster}}
                               : nlohmann::json(nullptr);
    s["chests"] = chests;

    nlohmann::json piggy = {{"coins", ApplicationModel::currPiggyNum()}};
    if (PiggyBankPage* page = PiggyBankPage::Instance.linked()) piggy["open"] = page->isShowing();
    s["piggy"] = piggy;

    if (GiftPop* offer = GiftPop::Instance.linked()) {
        const int order = offer->getSpOfferOrder();
        const std::string face = offer->face();
        const int shown = face == "unlimit" ? GiftPop::GiftOrder : order;
        s["offer"] = {
            {"face", orNull(face, !face.empty())},
            {"order", order},
            {"product", GiftPop::offer(shown).productName},
            {"timeLeft", orNull(offer->timeLeft().value_or(0), offer->timeLeft().has_value())}};
    }
    s["opened"] = urls ? urls->take() : std::vector<std::string>();
    return s;
}
// ---- end of the home economy ----

bool Simulator::click(const std::string& path, std::string& error) {
    engine::Node* node = app->canvas().find(path);
    auto* button = node ? node->getComponent<engine::Button>() : nullptr;
    if (!button || !node->activeInHierarchy() || !button->interactable) {
        error = "no clickable button at " + path;
        return false;
    }
    button->click();
    frames(1);
    return true;
}

nlohmann::json Simulator::screenState() {
    nlohmann::json s;
    engine::Node& canvas = app->canvas();
    // The pages and pop-ups on the canvas that are open now.
    nlohmann::json screens = nlohmann::json::array();
    for (int i = 0; i < canvas.childCount(); ++i) {
        engine::Node* child = canvas.child(i);
        if (!child->activeSelf()) continue;
        if (child->name() == "test ads") {
            // The test ad's own parts: the full-screen ad and the banner strip.
            for (int k = 0; k < child->childCount(); ++k)
                if (child->child(k)->activeSelf())
                    screens.push_back("test ads/" + child->child(k)->name());
        } else if (child->name() == "revive page") {
            for (int k = 0; k < child->childCount(); ++k)
                if (child->child(k)->activeSelf()) screens.push_back(child->child(k)->name());
        } else {
            screens.push_back(child->name());
        }
    }
    s["screens"] = screens;
    // Every button a finger could press now, by its path from the canvas.
    std::vector<engine::Button*> buttons;
    canvas.getComponentsInChildren(buttons, false);
    nlohmann::json paths = nlohmann::json::array();
    nlohmann::json rects = nlohmann::json::object();
    std::string prefix = canvas.path() + "/";
    for (engine::Button* button : buttons) {
        if (!button->interactable) continue;
        std::string path = button->node()->path();
        if (path.rfind(prefix, 0) == 0) path = path.substr(prefix.size());
        paths.push_back(path);
        rects[path] = screenRectOf(*button);
    }
    s["buttons"] = paths;
    s["rects"] = rects;
    if (PlayPage* page = PlayPage::Instance.linked()) {
        s["timer"] = page->levelTime;
        s["stars"] = page->currStars;
        s["combo"] = page->currComboNum;
        s["tutorial"] = tutorialState(page->tutorialGuide());
    }
    s["coins"] = ApplicationModel::CoinCnt();
    s["lives"] = ApplicationModel::CurrLifes();
    // The lives widget that is on screen.
    std::vector<LifesController*> widgets;
    canvas.getComponentsInChildren(widgets, false);
    if (!widgets.empty()) {
        LifesController* lives = widgets.front();
        auto textOf = [](engine::Text* text) {
            return text && text->node()->activeInHierarchy() ? nlohmann::json(text->text)
                                                             : nlohmann::json(nullptr);
        };
        s["lifeText"] = textOf(lives->lifeCountDesp);
        s["countdown"] = lives->unlimit && lives->unlimit->activeInHierarchy()
                             ? textOf(lives->unlimitCountDownText)
                             : textOf(lives->countDownText);
    }
    if (engine::Node* home = canvas.findChild("home"); home && home->activeSelf()) {
        nlohmann::json entries = nlohmann::json::array();
        std::vector<engine::Node*> stack{home};
        for (int i = 0; i < home->childCount(); ++i)
            if (home->child(i)->activeSelf()) entries.push_back(home->child(i)->name());
        s["home"] = entries;
    }
    return s;
}

// The lesson on screen (1 the tap, 2 the turn, or null) and where the tip of
// the tutorial's finger is, in the simulated screen's pixels (null: hidden).
nlohmann::json Simulator::tutorialState(const TutorialGuide& guide) const {
    nlohmann::json finger = nullptr;
    auto* canvas = app->canvas().getComponent<engine::Canvas>();
    if (canvas && guide.TutorFinger && guide.TutorFinger->activeInHierarchy()) {
        engine::UiRect rect = engine::RectTransform::rectOf(*guide.TutorFinger);
        glm::vec2 tip =
            app->gameColumn().toWindow(canvas->canvasToScreen((rect.min + rect.max) * 0.5f));
        finger = {tenths(tip.x), tenths(tip.y)};
    }
    return {
        {"step", guide.waitingForPlayer() ? nlohmann::json(guide.step()) : nlohmann::json(nullptr)},
        {"finger", finger}};
}

nlohmann::json Simulator::screenRectOf(const engine::Button& button) const {
    auto* canvas = app->canvas().getComponent<engine::Canvas>();
    if (!canvas) return nullptr;
    // Canvas units have y up: the top-left corner is (min.x, max.y).
    engine::UiRect rect = engine::RectTransform::rectOf(*button.node());
    glm::vec2 topLeft =
        app->gameColumn().toWindow(canvas->canvasToScreen({rect.min.x, rect.max.y}));
    glm::vec2 size = (rect.max - rect.min) * canvas->scaleFactor;
    return {tenths(topLeft.x), tenths(topLeft.y), tenths(size.x), tenths(size.y)};
}

nlohmann::json Simulator::state() {
    nlohmann::json s = boardState();
    s.update(screenState());
    s["t"] = std::round(app->frameClock.timeSinceLevelLoad() * 1e6) / 1e6;
    s["level"] = currentLevel;
    s["currLevel"] = ApplicationModel::CurrLevel();
    s["window"] = {{"size", {app->screenSize().x, app->screenSize().y}},
                   {"fullscreen", fullscreen},
                   {"background", scene->controls().inBackground()},
                   {"timeScale", app->frameClock.timeScale()}};
    s["hintCount"] = ApplicationModel::hintCount();
    s["undoCount"] = ApplicationModel::undoCount();
    // The booster buttons that glow since their unlock moment.
    s["unlockGlow"] = nlohmann::json::array();
    if (PlayPage::Instance && PlayPage::Instance->unlocks)
        s["unlockGlow"] = PlayPage::Instance->unlocks->glowing();
    s.update(economyState());
    s.update(storeState());
    s.update(adsState());
    s["events"] = events;
    events.clear();
    // --- analytics ---
    AnalyticsBackendCache::Counts waiting = scene->analyticsBackend().counts();
    s["analytics"] = {{"ready", scene->analyticsBackend().initialized()},
                      {"cachedEvents", waiting.cachedEvents},
                      {"cachedUserProperties", waiting.cachedUserProperties},
                      {"waitingCallbacks", waiting.waitingCallbacks},
                      {"batched", scene->analyticsStore().batched()},
                      {"written", scene->analyticsStore().written()}};
    // --- end analytics ---
    // --- network ---
    s["net"] = {{"mode", SimNetwork::modeName(network->mode())},
                {"state", NetworkUtils::GetNetstate()},
                {"requests", network->takeRequests()}};
    // --- end network ---
    s["sounds"] = sounds;
    s["log"] = logLines;
    sounds.clear();
    logLines.clear();
    return s;
}

nlohmann::json Simulator::storeState() {
    platform::SandboxStore& store = scene->sandboxStore();
    nlohmann::json s;
    nlohmann::json pending = nlohmann::json::array(), unfinished = nlohmann::json::array();
    nlohmann::json dialog = nullptr;
    for (const auto& t : store.openTransactions()) {
        nlohmann::json entry = {{"id", t.id}, {"product", t.product}};
        if (t.state == platform::StoreTransaction::State::Confirming)
            dialog = {{"id", t.id}, {"product", t.product}, {"price", store.priceText(t.product)}};
        else if (t.state == platform::StoreTransaction::State::Pending)
            pending.push_back(entry);
        else
            unfinished.push_back(entry);
    }
    s["store"] = {{"mode", platform::storeModeName(store.mode())},
                  {"dialog", dialog},
                  {"pending", pending},
                  {"unfinished", unfinished}};
    nlohmann::json alerts = nlohmann::json::array();
    if (const AlertPage* page = scene->gameScreens().alertPage())
        for (const auto& alert : page->openAlerts())
            alerts.push_back({{"title", alert.title}, {"message", alert.message}});
    s["alerts"] = alerts;
    return s;
}
}  // namespace game
