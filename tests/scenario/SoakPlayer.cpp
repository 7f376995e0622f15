#include "scenario/SoakPlayer.h"

#include <vector>

#include "app/SimPlayer.h"

namespace {

// Whether the board is what the player plays now: the play screen with
// nothing over it but the ad banner, and the level neither won nor lost.
bool boardInFront(const nlohmann::json& state) {
    bool play = false;
    for (const auto& screen : state["screens"]) {
        if (screen == "play")
            play = true;
        else if (screen != "test ads/banner")
            return false;
    }
    const auto& flags = state["flags"];
    return play && flags.is_object() && !flags.value("gameOver", false) &&
           !flags.value("success", false);
}

// How often a button is pressed, against 10 for the others: the ones that
// move the game on, then the ones that close what is open, and least often
// a purchase, so that the coins run low now and then.
int weightOf(const std::string& path) {
    for (const char* onward :
         {"start btn", "/next", "try again", "/continue", "get btn", "ok btn", "ad/close",
          "approve", "quit btn", "consume coins", "daily free", "refill btn", "video btn"})
        if (path.find(onward) != std::string::npos) return 80;
    for (const char* closing : {"close", "Close", "decline", "cancel", "later btn"})
        if (path.find(closing) != std::string::npos) return 30;
    for (const char* buying : {"buy btn", "purchase"})
        if (path.find(buying) != std::string::npos) return 2;
    return 10;
}

// The screen in front: the last one opened on the canvas, the ad banner aside.
std::string frontScreen(const nlohmann::json& state) {
    std::string front;
    for (const auto& screen : state["screens"])
        if (screen != "test ads/banner") front = screen.get<std::string>();
    return front;
}

// Whether a finger could press the button at `path`: it lies on the screen in
// front (the revive windows sit inside the revive page).
bool onFront(const std::string& path, const std::string& front) {
    return !front.empty() &&
           (path.rfind(front + "/", 0) == 0 || path.rfind("revive page/" + front + "/", 0) == 0);
}

}  // namespace

std::string SoakPlayer::next(const nlohmann::json& state) {
    std::string move = anywhere(state);
    if (!move.empty()) return move;
    return boardInFront(state) ? onBoard(state) : onScreen(state);
}

std::string SoakPlayer::anywhere(const nlohmann::json& state) {
    int r = roll(1000);
    if (r < 8) {
        static const char* const jumps[] = {"-3600", "-86400", "3600", "86400", "600", "-600"};
        return std::string("clock add ") + oneOf(jumps) + "\nframes 2";
    }
    if (r < 14) {
        static const char* const modes[] = {"ready", "ready", "unready", "skip", "complete"};
        return std::string("ads ") + oneOf(modes);
    }
    if (r < 20) {
        static const char* const modes[] = {"approve", "approve", "decline",  "cancel",
                                            "dialog",  "pending", "interrupt"};
        return std::string("store ") + oneOf(modes);
    }
    if (r < 24 && !state["store"]["pending"].empty())
        return std::string("store resolve ") + (roll(2) ? "approve" : "decline") + "\nwait 0.5";
    if (r < 27) {
        static const char* const away[] = {"focus lost\nwait 1\nfocus gained",
                                           "minimise\nwait 2\nrestore"};
        return std::string(oneOf(away)) + "\nwait 0.3";
    }
    if (r < 29) {
        static const char* const keys[] = {"escape", "p", "space"};
        return std::string("key ") + oneOf(keys) + "\nwait 0.3";
    }
    return "";
}

std::string SoakPlayer::onBoard(const nlohmann::json& state) {
    std::string frames = "\nframes " + std::to_string(roll(31));
    int r = roll(1000);
    if (r < 60) return "hint" + frames;
    if (r < 90) return "undo" + frames;
    if (r < 110) {
        auto at = [this] {
            return std::to_string(200 + roll(680)) + " " + std::to_string(500 + roll(900));
        };
        return "drag " + at() + " " + at() + " 0." + std::to_string(1 + roll(5)) + frames;
    }
    if (r < 120) return "click play/top bar/pause btn\nwait 0.5";
    std::optional<int> cube =
        r < 250 ? SimPlayer::randomPick(state, random) : SimPlayer::carefulPick(state);
    if (!cube) return "wait 0.5";
    return "tap " + std::to_string(*cube) + frames;
}

std::string SoakPlayer::onScreen(const nlohmann::json& state) {
    std::vector<std::string> buttons;
    std::vector<int> weights;
    const std::string front = frontScreen(state);
    for (const auto& path : state["buttons"]) {
        if (!onFront(path.get<std::string>(), front)) continue;
        buttons.push_back(path.get<std::string>());
        weights.push_back(weightOf(buttons.back()));
    }
    std::string wait = "\nwait 0." + std::to_string(3 + roll(7));
    if (buttons.empty()) return "wait 0.5";
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    return "click " + buttons[pick(random)] + wait;
}
