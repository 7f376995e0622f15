#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// What the player or a script asked for on the command line.
//   tricube [--level N] [--seed S] [--prefs FILE] [--clock "YYYY-MM-DD HH:MM:SS"]
//           [--after SECONDS --screenshot FILE.png] [--size WxH] [--record FILE]
//   tricube sim [--script FILE] [--seed N] [--prefs FILE] [--clock "..."] [--render] [--size WxH]
//   [--ask-consent] tricube catalogue encode|decode|check ... tricube analytics dump [--prefs FILE]
//   [--since "YYYY-MM-DD HH:MM:SS"] tricube solve ...
// The game and the simulator also take --open-url URL: the link the app is opened with.
struct CommandLine {
    enum class Mode { Play, Sim, Catalogue, AnalyticsDump, Help, Solve };

    Mode mode = Mode::Play;
    std::optional<int> level;
    std::optional<unsigned long long> seed;
    std::optional<std::string> prefsFile;
    std::optional<std::string> clock;
    std::optional<double> after;
    std::optional<std::string> screenshot;
    int width = 540;
    int height = 960;
    bool sizeGiven = false;
    std::optional<std::string> script;
    bool render = false;
    // The simulator asks the first start's consent question only when told.
    bool askConsent = false;
    std::optional<std::string> openUrl;
    // sim: the loading screen waits for this many (empty) steps, as a
    // recorded window's did for its art.
    int loadingSteps = 0;
    // sim: the system's language ("de", "pt-BR"); none: English.
    std::optional<std::string> language;
    // Writes the session, as it is played, as a simulator script.
    std::optional<std::string> record;
    // analytics dump: the records from this local time on.
    std::optional<std::string> since;
    // Arguments after "catalogue" or "solve".
    std::vector<std::string> rest;

    // Parses argv; on a bad argument fills `error` with one clear line.
    static CommandLine parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

}  // namespace game
