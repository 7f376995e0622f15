#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace game {

// Writes a session, as it is played, as a simulator script that plays it
// again: first the run's options (seed, start clock, screen size) and the
// player's stored values as "pref set" lines, then every input the game got
// (touches at screen pixels, keys, window events, size changes) after the
// number of frames that ran before it. Each frame must be a fixed step of
// 1/60 s (the simulator's), so that "frames N" replays the same game time.
//
// The simulator has run one frame when a script begins, a "store" or a "key"
// line runs one more and a "net" line two; the recorder counts them so that
// every input lands on the frame it came at (one that comes within those
// frames lands that much late). Each line is flushed as it is written: a session that
// ends in a crash keeps everything up to it.
class SessionRecorder {
public:
    // How the run started.
    struct Start {
        unsigned long long seed = 0;
        std::string clock;  // "YYYY-MM-DD HH:MM:SS"
        glm::ivec2 size{540, 960};
        std::vector<engine::PreferenceEntry> prefs;
        // The loading screen's steps: their number sets the frame home comes at.
        int loadingSteps = 0;
        // The system's language, which the game speaks unless the player chose one.
        std::string language = "en";
        // The first start's consent question is asked in this run.
        bool askConsent = false;
        // "ads MODE" / "store MODE" lines when the stand-ins do not behave
        // as they do by default; empty: leave them be.
        std::string adsMode;
        std::string storeMode;
    };

    explicit SessionRecorder(std::unique_ptr<std::ostream> out);
    // Opens FILE for writing; nullptr when it cannot be.
    static std::unique_ptr<SessionRecorder> toFile(const std::string& path);

    // Writes the start; framesRun: frames the game ran before (the
    // simulator's first frame counts as the script's first).
    void begin(const Start& start, int framesRun = 0);
    // One frame of the game ran.
    void frame() { ++framesRun; }

    void touch(const char* phase, glm::vec2 pixel);
    void key(const std::string& name);
    // "lost", "gained", "minimised", "restored".
    void window(const std::string& change);
    void resize(glm::ivec2 pixels);
    // The network changed as the game found it: "up", "down" or "unreachable".
    void net(const std::string& mode);
    // A comment at this frame (the frames before it are written first).
    void note(const std::string& text);
    // The frames since the last input, then a closing comment.
    void end();

    int frames() const { return framesRun; }
    // What a copy taken now must add to play as far as the game has come: the
    // frames run since the last line ("" when none).
    std::string pendingFrames() const;
    const std::string& path() const { return filePath; }

    // A string written so that the script reads it back exactly.
    static std::string quoted(const std::string& text);
    // Pixels to a hundredth, enough for the same ray and hit test.
    static std::string pixelText(float value);

private:
    // "frames N" for the frames since the last line, then the line.
    void input(const std::string& line);
    void write(const std::string& line);

    std::unique_ptr<std::ostream> out;
    std::string filePath;
    int framesRun = 0;
    // Frames the replay has run when it reaches the next line.
    int framesWritten = 1;
    bool ended = false;
};

}  // namespace game
