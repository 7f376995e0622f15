#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameApp.h"
#include "app/GameKey.h"
#include "app/GameScene.h"
#include "app/PointerEvents.h"
#include "app/SessionRecording.h"
#include "app/SimNetwork.h"
#include "app/SimScript.h"
#include "app/Simulator.h"
#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "data/ApplicationModel.h"
#include "engine/prefs/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/SqliteAnalyticsStore.h"
#include "screens/level/PlayPage.h"
#include "services/NetworkUtils.h"

using namespace game;

namespace {

constexpr glm::ivec2 Screen{540, 960};

// What the board and the economy hold now: the same at the same frame in the
// recorded run and in its replay, to the last bit.
nlohmann::json boardNow(GameApp& app) {
    nlohmann::json s;
    s["t"] = app.frameClock.timeSinceLevelLoad();
    s["level"] = ApplicationModel::CurrLevel();
    s["coins"] = ApplicationModel::CoinCnt();
    s["lives"] = ApplicationModel::CurrLifes();
    s["clock"] = app.clock->localNow().toString();
    if (PlayPage* play = PlayPage::Instance.linked()) {
        s["timer"] = play->levelTime;
        s["stars"] = play->currStars;
        s["combo"] = play->currComboNum;
    }
    if (GameManager* gm = GameManager::Instance.linked()) {
        for (CubeDesp* cube : gm->allCubes) {
            glm::vec3 p = cube->node()->position();
            s["cubes"].push_back({cube->cubeType, cube->Visible(), p.x, p.y, p.z});
        }
        for (CubeDesp* cube : gm->cubesInSlots)
            s["tray"].push_back(cube->cubeType);
        glm::quat turn = gm->cubesParent ? gm->cubesParent->rotation() : glm::quat();
        s["turn"] = {turn.w, turn.x, turn.y, turn.z};
    }
    nlohmann::json screens = nlohmann::json::array();
    for (int i = 0; i < app.canvas().childCount(); ++i)
        if (app.canvas().child(i)->activeSelf()) screens.push_back(app.canvas().child(i)->name());
    s["screens"] = screens;
    return s;
}

// The game as the window runs it, recorded, with a stand-in network (as the
// simulator's) and the window's own ways in: SDL events through PointerEvents,
// keys through gameKeyOf and the desktop controls.
struct WindowRun {
    SimNetwork network;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<SessionRecording> recording;
    std::unique_ptr<GameScene> scene;
    PointerEvents pointer;
    std::vector<nlohmann::json> marks;

    WindowRun(const std::string& file, const std::vector<std::pair<std::string, int>>& values) {
        NetworkUtils::configure(network.config(), &network);
        GameOptions options;
        options.memoryPrefs = true;
        options.audio = false;
        options.screen = Screen;
        options.clockStart = engine::DateTime::parse("2026-09-14 18:30:05");
        SessionRecording::prepare(options);
        app = std::make_unique<GameApp>(options);
        // The player's file as it was before this session.
        for (const auto& [key, value] : values)
            app->prefs->setInt(key, value);
        app->prefs->setString("note", "a \"quoted\" text\nover two lines \\ #not a comment");
        app->prefs->setFloat("volume", 0.3f);
        recording = std::make_unique<SessionRecording>(*app, SessionRecorder::toFile(file));
        scene = std::make_unique<GameScene>(*app);
        // The window's loading screen loads its art, a step a frame: more
        // steps than its opening creep takes frames, so home comes later.
        scene->loadingSteps.assign(70, [] {});
        recording->begin(*scene);
        scene->start(std::nullopt);
        scene->analyticsStore().waitForAnswers(std::chrono::seconds(10));
        pointer.setWindowSize(Screen.x, Screen.y);
        frames(1);
    }
    ~WindowRun() {
        scene.reset();
        NetworkUtils::reset();
        recording.reset();
        app.reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            NetworkUtils::waitForAnswers(SimNetwork::TimeoutSeconds + 1);
            app->runFrame(SessionRecording::FrameStep);
        }
    }
    void mouse(Uint32 type, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(at.x);
            e.motion.y = static_cast<int>(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
        }
        pointer.handle(e, *app);
    }
    // A click as a mouse makes one: down, a few frames, up.
    void click(glm::vec2 at) {
        mouse(SDL_MOUSEBUTTONDOWN, at);
        frames(5);
        mouse(SDL_MOUSEBUTTONUP, at);
        frames(20);
    }
    void drag(glm::vec2 from, glm::vec2 to) {
        mouse(SDL_MOUSEBUTTONDOWN, from);
        frames(2);
        for (int i = 1; i <= 12; ++i) {
            mouse(SDL_MOUSEMOTION, from + (to - from) * (float(i) / 12.0f));
            frames(1);
        }
        mouse(SDL_MOUSEBUTTONUP, to);
        frames(30);
    }
    void key(SDL_Keycode code) {
        scene->controls().press(*gameKeyOf(code));
        frames(30);
    }
    // The middle of a button in window pixels, or nothing when it cannot be pressed.
    std::optional<glm::vec2> button(const std::string& path) {
        engine::Node* node = app->canvas().find(path);
        auto* b = node ? node->getComponent<engine::Button>() : nullptr;
        if (!b || !node->activeInHierarchy()) return std::nullopt;
        auto* canvas = app->canvas().getComponent<engine::Canvas>();
        engine::UiRect r = engine::RectTransform::rectOf(*node);
        return app->gameColumn().toWindow(canvas->canvasToScreen((r.min + r.max) * 0.5f));
    }
    bool press(const std::string& path) {
        auto at = button(path);
        if (at) click(*at);
        return at.has_value();
    }
    // Visible cubes of the shape, in build order.
    std::vector<glm::vec2> visibleCubes() {
        std::vector<glm::vec2> found;
        if (GameManager* gm = GameManager::Instance.linked())
            for (CubeDesp* cube : gm->allCubes)
                if (cube->Visible())
                    found.push_back(app->gameColumn().toWindow(
                        glm::vec2(app->camera.worldToScreenPoint(cube->node()->position()))));
        return found;
    }
    void mark() {
        recording->recorder().note("mark");
        marks.push_back(boardNow(*app));
    }
};

}  // namespace

// A session of level 2 played through the window's own event path (clicks,
// a drag, pause by key, the background and back, a purchase through the
// store's dialog) is written as a script; the simulator plays the script to
// the same board at every marked frame and to the same stored values.
TEST(SessionReplay, AWindowSessionOfLevel2ReplaysExactlyInTheSimulator) {
    TempFolder folder;
    const std::string file = (folder / "session.sim").string();
    std::vector<nlohmann::json> recorded;
    std::vector<engine::PreferenceEntry> storedAfter;
    {
        WindowRun run(file, {{"tutor1_finished", 1},
                             {"tutor2_finished", 1},
                             {"rating_off", 1},
                             {"tracking_consent", 0},
                             {"curr_level", 2},
                             {"game_coins_count", 40}});
        run.frames(180);
        run.mark();
        // The connection drops for a while and comes back.
        run.network.setMode(SimNetwork::Mode::Down);
        NetworkUtils::ReportNetState();
        run.frames(30);
        run.network.setMode(SimNetwork::Mode::Up);
        NetworkUtils::ReportNetState();
        run.frames(30);
        // A purchase at home: the shop, a bundle, the store's own dialog, the alert.
        ASSERT_TRUE(run.press("home/top bar/coins/plus"));
        run.frames(40);
        std::string bundle;
        for (int k = 1; k <= 4 && bundle.empty(); ++k) {
            std::string path = "shop/Scroll View/content/special bundles/special bundle " +
                               std::to_string(k) + "/buy btn";
            if (run.button(path)) bundle = path;
        }
        ASSERT_FALSE(bundle.empty());
        ASSERT_TRUE(run.press(bundle));
        run.frames(30);
        ASSERT_TRUE(run.press("store dialog/card/approve"));
        run.frames(90);
        run.mark();
        ASSERT_TRUE(run.press("alert/content/ok btn"));
        run.frames(60);
        ASSERT_TRUE(run.press("shop/top bar/close btn"));
        run.frames(40);

        ASSERT_TRUE(run.press("home/start btn"));
        run.frames(200);
        run.mark();
        run.drag({150, 700}, {390, 640});
        run.mark();
        for (int i = 0; i < 3; ++i) {
            auto cubes = run.visibleCubes();
            ASSERT_FALSE(cubes.empty());
            run.click(cubes[(i * 5) % cubes.size()]);
        }
        run.mark();
        run.key(SDLK_p);
        run.mark();
        run.key(SDLK_p);
        run.scene->controls().windowEvent(WindowEvent::FocusLost);
        run.scene->controls().windowEvent(WindowEvent::Minimised);
        run.frames(100);
        run.scene->controls().windowEvent(WindowEvent::Restored);
        run.scene->controls().windowEvent(WindowEvent::FocusGained);
        run.frames(10);
        run.mark();
        run.press("pause window/content/continue");
        run.frames(30);
        auto cubes = run.visibleCubes();
        ASSERT_FALSE(cubes.empty());
        run.click(cubes.back());
        run.frames(60);
        run.mark();
        recorded = run.marks;
        run.app->quit();
        run.recording->end();
        storedAfter = run.app->prefs->entries();
    }
    ASSERT_EQ(recorded[1]["coins"].get<int>() > 40, true) << "the bundle's coins came";
    {
        std::ifstream written(file);
        std::string all((std::istreambuf_iterator<char>(written)),
                        std::istreambuf_iterator<char>());
        EXPECT_NE(all.find("\nnet down\n"), std::string::npos);
        EXPECT_NE(all.find("\nnet up\n"), std::string::npos);
        EXPECT_NE(all.find("\nkey p\n"), std::string::npos);
        EXPECT_NE(all.find("\nwindow minimised\n"), std::string::npos);
    }

    // The replay, as "tricube sim --script FILE" runs it, taking the board at each mark.
    std::ifstream script(file);
    std::ostringstream out, err;
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    std::unique_ptr<Simulator> sim = Simulator::forScript(cl, script, out, err);
    ASSERT_TRUE(sim) << err.str();
    std::vector<nlohmann::json> replayed;
    std::string text;
    int line = 0;
    bool started = false;
    while (std::getline(script, text)) {
        ++line;
        if (text == "# the session") started = true;
        if (!started) continue;
        if (text == "# mark") {
            replayed.push_back(boardNow(sim->game()));
            continue;
        }
        std::string error;
        auto command = SimScript::parseLine(text, line, error);
        ASSERT_TRUE(error.empty()) << error;
        if (command) {
            ASSERT_TRUE(sim->execute(*command, error)) << error;
        }
    }
    sim->quit();
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i)
        EXPECT_EQ(replayed[i], recorded[i])
            << "mark " << i << ": " << nlohmann::json::diff(recorded[i], replayed[i]).dump();
    EXPECT_EQ(sim->game().prefs->entries(), storedAfter);
    sim.reset();

    // The whole file also plays from the command line's own path.
    std::ifstream again(file);
    std::ostringstream out2, err2;
    auto whole = Simulator::forScript(cl, again, out2, err2);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->run(again), 0) << err2.str();
    EXPECT_EQ(whole->game().prefs->entries(), storedAfter);
}
