#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SimScript.h"

namespace engine {
class PreferenceStore;
}

namespace game {

// The start of a recorded session's script: its "options" line (seed, start
// clock, screen size) and the "pref set" lines right after it, the player's
// values when the session began. The simulator starts the game with these
// options and stores these values before the game starts, as they were in
// the window.
struct SessionStart {
    std::vector<std::string> options;
    std::vector<SimCommand> prefs;
    // The last line of the start: the run skips up to it.
    int lastLine = 0;

    // Nothing when the script does not begin with "options"; a bad line
    // fills `error`.
    static std::optional<SessionStart> read(std::istream& script, std::string& error);
    // The command line with the recorded options where it gives none itself.
    CommandLine applyTo(const CommandLine& given, std::string& error) const;
    void store(engine::PreferenceStore& store) const;
};

}  // namespace game
