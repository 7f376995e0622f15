// What the simulator's "state" prints: what every part of the game reports of
// itself, the pages and buttons on the canvas, the player values, the store,
// the window and what the run wrote down, collected from the running game.
#include <cmath>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "app/SimNetwork.h"
#include "app/Simulator.h"
#include "board/CubeDesp.h"
#include "data/ApplicationModel.h"
#include "engine/core/StateReport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/UrlRecorder.h"
#include "services/NetworkUtils.h"

namespace game {

namespace {

// The simulated screen as the reports see it (the game's column in the
// window), and the run's numbers for the level's cubes: their build order.
class SimulatedScreen : public engine::StateView {
public:
    SimulatedScreen(GameApp& app, const std::vector<CubeDesp*>& builtCubes)
        : app(app), canvas(*app.canvas().getComponent<engine::Canvas>()), builtCubes(builtCubes) {}

    glm::vec2 worldToScreen(const glm::vec3& world) const override {
        glm::vec3 p = app.camera.worldToScreenPoint(world);
        return app.gameColumn().toWindow(glm::vec2(p));
    }
    glm::vec2 canvasToScreen(glm::vec2 canvasPoint) const override {
        return app.gameColumn().toWindow(canvas.canvasToScreen(canvasPoint));
    }
    int numberOf(const engine::Component* part) const override {
        for (size_t i = 0; i < builtCubes.size(); ++i)
            if (builtCubes[i] == part) return static_cast<int>(i);
        return -1;
    }

private:
    GameApp& app;
    const engine::Canvas& canvas;
    const std::vector<CubeDesp*>& builtCubes;
};

}  // namespace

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
    if (engine::Node* home = canvas.findChild("home"); home && home->activeSelf()) {
        nlohmann::json entries = nlohmann::json::array();
        for (int i = 0; i < home->childCount(); ++i)
            if (home->child(i)->activeSelf()) entries.push_back(home->child(i)->name());
        s["home"] = entries;
    }
    return s;
}

nlohmann::json Simulator::screenRectOf(const engine::Button& button) const {
    auto* canvas = app->canvas().getComponent<engine::Canvas>();
    if (!canvas) return nullptr;
    // Canvas units have y up: the top-left corner is (min.x, max.y).
    engine::UiRect rect = engine::RectTransform::rectOf(*button.node());
    glm::vec2 topLeft =
        app->gameColumn().toWindow(canvas->canvasToScreen({rect.min.x, rect.max.y}));
    glm::vec2 size = (rect.max - rect.min) * canvas->scaleFactor;
    using engine::StateReport;
    return {StateReport::pixels(topLeft.x), StateReport::pixels(topLeft.y),
            StateReport::pixels(size.x), StateReport::pixels(size.y)};
}

nlohmann::json Simulator::state() {
    nlohmann::json s = screenState();
    // The board and the screens: each writes its own keys.
    engine::StateReport::reportAll(s, SimulatedScreen(*app, builtCubes));
    s["t"] = std::round(app->frameClock.timeSinceLevelLoad() * 1e6) / 1e6;
    s["level"] = currentLevel;
    s["window"] = {{"size", {app->screenSize().x, app->screenSize().y}},
                   {"fullscreen", fullscreen},
                   {"background", scene->controls().inBackground()},
                   {"timeScale", app->frameClock.timeScale()}};
    // The player values.
    s["currLevel"] = ApplicationModel::CurrLevel();
    s["coins"] = ApplicationModel::CoinCnt();
    s["lives"] = ApplicationModel::CurrLifes();
    s["hintCount"] = ApplicationModel::hintCount();
    s["undoCount"] = ApplicationModel::undoCount();
    s.update(storeState());
    s.update(adsState());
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
    // What the run wrote down since the previous state.
    s["events"] = events;
    s["sounds"] = sounds;
    s["log"] = logLines;
    s["opened"] = urls->take();
    events.clear();
    sounds.clear();
    logLines.clear();
    return s;
}

}  // namespace game
