// The simulator's loop and its commands: each script line carried out on the
// running game, a frame step at a time.
#include "app/Simulator.h"

#include <cmath>
#include <cstdlib>

#include "app/GameApp.h"
#include "app/GameKey.h"
#include "app/GameScene.h"
#include "app/GameScreens.h"
#include "app/SimNetwork.h"
#include "board/GameManager.h"
#include "engine/ui/Button.h"
#include "screens/level/PlayPage.h"
#include "services/NetworkUtils.h"

namespace game {

int Simulator::run(std::istream& script) {
    int line = 0;
    int result = 0;
    while (!quitted) {
        std::string error;
        auto command = SimScript::next(script, line, error);
        if (!error.empty()) {
            err << "tricube sim: " << error << "\n";
            result = 1;
            break;
        }
        if (!command) break;
        // A recorded start was stored before the game started.
        if (command->line <= startLines) continue;
        if (!execute(*command, error)) {
            err << "tricube sim: " << error << "\n";
            result = 1;
            break;
        }
        out.flush();
    }
    // However the script ends, the run ends with the app quitting.
    quit();
    out.flush();
    return result;
}

void Simulator::quit() {
    // run calls this at its end even when the script has already quit; the flag keeps the app from
    // being quit twice.
    if (quitted) return;
    quitted = true;
    app->quit();
}

bool Simulator::execute(const SimCommand& c, std::string& error) {
    const std::string& n = c.name;
    if (n == "level") {
        level(static_cast<int>(c.integer(0)));
    } else if (n == "wait") {
        frames(static_cast<int>(c.number(0) / FrameStep + 0.5));
    } else if (n == "frames") {
        frames(static_cast<int>(c.integer(0)));
    } else if (n == "tapxy") {
        glm::vec2 p(static_cast<float>(c.number(0)), static_cast<float>(c.number(1)));
        app->pointerDown(p);
        frames(1);
        app->pointerUp(p);
        frames(1);
    } else if (n == "drag") {
        drag({c.number(0), c.number(1)}, {c.number(2), c.number(3)}, c.number(4));
    } else if (n == "tap") {
        long long id = c.integer(0);
        if (id < 0 || id >= static_cast<long long>(builtCubes.size())) {
            error = "line " + std::to_string(c.line) + ": no cube " + std::to_string(id);
            return false;
        }
        // A simple tap whose ray hit that cube: it counts only while the board
        // listens to taps, as a finger's would.
        GameManager& board = *GameManager::Instance;
        if (board.isSubscribed(engine::GestureType::SimpleTap)) board.OnTapCube(builtCubes[id]);
        frames(1);
    } else if (n == "click") {
        return click(c.args[0], error);
    } else if (n == "ads") {
        adsCommand(c);
    } else if (n == "net") {
        // --- network: the stand-in network changes, and the game checks it again ---
        network->setMode(*SimNetwork::modeFromName(c.args[0]));
        NetworkUtils::ReportNetState();
        frames(2);
        // --- end network ---
    } else if (n == "hint" || n == "undo") {
        // As the booster button would: its count, unlock level and busy checks.
        if (n == "hint")
            PlayPage::Instance->OnHintClick();
        else
            PlayPage::Instance->OnUndoClick();
        frames(1);
    } else if (n == "store") {
        return storeCommand(c, error);
    } else if (n == "pref") {
        return pref(c, error);
    } else if (n == "clock") {
        return clock(c, error);
    } else if (n == "state") {
        // Texts from outside (a link's campaign) may hold bytes that are not
        // UTF-8: they are replaced, never fatal.
        out << state().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    } else if (n == "quit") {
        quit();
    } else if (n == "screenshot") {
        return screenshot(c.args[0], error);
    } else if (n == "key") {
        key(c.args[0]);
    } else if (n == "focus") {
        scene->controls().windowEvent(c.args[0] == "lost" ? WindowEvent::FocusLost
                                                          : WindowEvent::FocusGained);
        frames(1);
    } else if (n == "open-url") {
        // --- analytics: a link opens the app, as a tap on it in another app would ---
        scene->social().openUrl(c.args[0]);
        frames(1);
        // --- end analytics ---
    } else if (n == "touch") {
        // A recorded finger, exactly where and when it was: no frame runs.
        glm::vec2 p(static_cast<float>(c.number(1)), static_cast<float>(c.number(2)));
        if (c.args[0] == "down")
            app->pointerDown(p);
        else if (c.args[0] == "move")
            app->pointerMove(p);
        else
            app->pointerUp(p);
    } else if (n == "window") {
        if (c.args[0] == "size") {
            glm::ivec2 size(static_cast<int>(c.integer(1)), static_cast<int>(c.integer(2)));
            app->setScreenSize(size);
            if (!window) renderScreen = size;
        } else {
            const std::string& change = c.args[0];
            scene->controls().windowEvent(change == "lost"        ? WindowEvent::FocusLost
                                          : change == "gained"    ? WindowEvent::FocusGained
                                          : change == "minimised" ? WindowEvent::Minimised
                                                                  : WindowEvent::Restored);
        }
    } else if (n == "options") {
        if (c.line > startLines) {
            error = "line " + std::to_string(c.line) +
                    ": options comes first in a script given with --script";
            return false;
        }
    } else if (n == "minimise" || n == "restore") {
        scene->controls().windowEvent(n == "minimise" ? WindowEvent::Minimised
                                                      : WindowEvent::Restored);
        frames(1);
    } else {
        error = "line " + std::to_string(c.line) + ": " + n + " is not available yet";
        return false;
    }
    return true;
}

void Simulator::key(const std::string& name) {
    if (auto pressed = gameKeyNamed(name)) {
        // F11 flips just the flag that state reports, as a simulated run has no game window to
        // change. Other keys go to the scene's controls.
        if (*pressed == GameKey::F11)
            fullscreen = !fullscreen;
        else
            scene->controls().press(*pressed);
    }
    frames(1);
}

void Simulator::level(int number) {
    // As the home screen's start plays it: the level becomes the current one.
    scene->gameScreens().startLevel(number);
}

bool Simulator::click(const std::string& path, std::string& error) {
    engine::Node* node = app->canvas().find(path);
    auto* button = node ? node->getComponent<engine::Button>() : nullptr;
    // A path that leads nowhere, a node without a button, a hidden one and one that is switched
    // off all share the same error.
    if (!button || !node->activeInHierarchy() || !button->interactable) {
        error = "no clickable button at " + path;
        return false;
    }
    // The button is called directly, with no pointer position, so one that lies under another page
    // can still be clicked this way. tapxy goes through the pointer instead.
    button->click();
    frames(1);
    return true;
}

// Every command that lets time pass comes through here, so requests are waited for before each
// frame. A count of 0 runs nothing.
void Simulator::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // --- network: a request answers by the next frame, so runs replay exactly ---
        NetworkUtils::waitForAnswers(SimNetwork::TimeoutSeconds + 1);
        // --- end network ---
        app->runFrame(FrameStep);
    }
}

void Simulator::drag(glm::vec2 from, glm::vec2 to, double seconds) {
    // Rounded to the nearest whole frame, with one as the least: a time of 2.6 frames gives 3
    // steps, and 0 seconds still gives 1.
    int steps = std::max(1, static_cast<int>(seconds / FrameStep + 0.5));
    app->pointerDown(from);
    // The press gets a frame of its own, so the game sees it before the first move.
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 makes the last move land exactly on the end point: with 4 steps t is
        // 0.25, 0.5, 0.75 and 1, and the whole drag takes 6 frames.
        float t = static_cast<float>(i) / steps;
        app->pointerMove(from + (to - from) * t);
        frames(1);
    }
    app->pointerUp(to);
    frames(1);
}

bool Simulator::pref(const SimCommand& c, std::string& error) {
    auto& prefs = *app->prefs;
    const std::string& key = c.args[1];
    if (c.args[0] == "set") {
        const std::string& kind = c.args[2];
        const std::string& value = c.args[3];
        if (kind == "int")
            prefs.setInt(key, std::stoll(value));
        else if (kind == "float")
            prefs.setFloat(key, std::stof(value));
        else
            prefs.setString(key, value);
    } else if (c.args[0] == "get") {
        nlohmann::json line = {{"pref", key}};
        // A value of the kind asked for reads the same whatever the default:
        // that tells the stored kind, so 4 prints as 4 and 0.5 as 0.5.
        if (!prefs.hasKey(key))
            line["value"] = nullptr;
        else if (prefs.getInt(key, 0) == prefs.getInt(key, 1))
            line["value"] = prefs.getInt(key);
        else if (prefs.getFloat(key, 0) == prefs.getFloat(key, 1))
            line["value"] = prefs.getFloat(key);
        else
            line["value"] = prefs.getString(key);
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    } else {
        prefs.deleteKey(key);
    }
    (void)error;
    return true;
}

bool Simulator::clock(const SimCommand& c, std::string& error) {
    // The clock can be moved only when the app has a manual one.
    if (!app->manualClock) {
        error = "line " + std::to_string(c.line) + ": the clock cannot be moved";
        return false;
    }
    if (c.args[0] == "set")
        app->manualClock->setLocal(*engine::DateTime::parse(c.args[1]));
    else
        app->manualClock->advanceSeconds(c.number(1));
    return true;
}

}  // namespace game
