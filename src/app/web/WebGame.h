#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/InstanceClaim.h"
#include "screens/common/HomeHandOvers.h"

namespace game {

class GameHost;
class Simulator;

// The game in a browser page: the window is the page's canvas, filling the
// screen at the device's pixel ratio, and the browser's frame callback steps
// one frame at a time. A test may take the page over with the simulator: the
// running game then closes and the simulator's commands drive a fresh one
// drawn into the same canvas.
//
// Opened as "index.html?record=1" it records the session as a simulator
// script; the settings' "Save a replay" downloads it.
class WebGame : public ReplaySaver {
public:
    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Opens the canvas and the game; false when no WebGL 2 context can be had.
    bool open();
    // Then builds the scene and starts its loading screen.
    void openScene();
    // One frame of the browser: events, the game's frame, drawing.
    void frame();
    // The page is going away: the app quits, as closing the window does.
    void pageHidden();
    // The analytics records stored in the page, oldest first, one JSON line
    // each (as "tricube analytics dump" prints them); empty when there are none.
    std::string analyticsRecords() const;
    // The session recorded so far; empty when the page does not record.
    std::string recording() const;
    void SaveReplay() override;

    // Starts the simulator with the arguments of "tricube sim" (no --script:
    // its commands come one at a time). Its player values are the page's own.
    std::string simStart(const std::string& arguments);
    // One line of a simulator script; the answer is a JSON object with "ok",
    // "out" (what the command printed, as "state" lines) and "error".
    std::string simLine(const std::string& line);

private:
    void closeGame();

    // While the session is recorded, the settings' replay link is this page.
    std::optional<engine::InstanceClaim<ReplaySaver>> replayClaim;
    std::unique_ptr<GameHost> host;
    double lastMs = 0;
    int lineNumber = 0;
    std::ostringstream simOut, simErr;
    std::unique_ptr<Simulator> simulator;
    // While the session is recorded: the text it writes (the host records).
    std::ostringstream* recordedText = nullptr;
};

}  // namespace game
