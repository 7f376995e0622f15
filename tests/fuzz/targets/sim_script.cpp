// Simulator scripts, a line at a time as the simulator reads them, and each
// line's words again as a command line. Every number a command or an option
// lets through is finite and within what the game runs.
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/SimScript.h"
#include "data/CatalogueLimits.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

// The commands whose arguments are all numbers, and the largest size of each.
const std::map<std::string, double>& numericCommands() {
    static const std::map<std::string, double> table = {
        {"level", game::CatalogueLimits::MaxLevelNumber},
        {"wait", 86400},
        {"frames", 86400.0 * 60},
        {"tap", 1e9},
        {"tapxy", 1e5},
        {"drag", 1e5},
    };
    return table;
}

void checkCommand(const game::SimCommand& command) {
    auto bound = numericCommands().find(command.name);
    if (bound == numericCommands().end()) return;
    for (std::size_t i = 0; i < command.args.size(); ++i) {
        double value = command.number(i);
        require(std::isfinite(value) && std::fabs(value) <= bound->second,
                "a command's number lies within its range");
    }
}

void checkCommandLine(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream split(line);
    for (std::string word; split >> word;)
        words.push_back(word);
    std::string error;
    game::CommandLine parsed = game::CommandLine::parse(words, error);
    if (!error.empty()) return;
    if (parsed.level)
        require(*parsed.level >= 1 && *parsed.level <= game::CatalogueLimits::MaxLevelNumber,
                "--level lies within the catalogue's numbers");
    if (parsed.after) require(std::isfinite(*parsed.after) && *parsed.after >= 0, "--after");
    require(parsed.width > 0 && parsed.height > 0, "--size is positive");
}

}  // namespace

int simScript(const std::uint8_t* data, std::size_t size) {
    quietLog();
    std::istringstream script{std::string(text(data, size))};
    int lineNumber = 0;
    std::string error;
    // The simulator stops at the first bad line; the fuzzer reads on past it.
    while (true) {
        error.clear();
        auto command = game::SimScript::next(script, lineNumber, error);
        if (command) {
            checkCommand(*command);
        } else {
            require(error.empty() || error.rfind("line ", 0) == 0, "an error names its line");
            if (error.empty()) break;
        }
    }
    std::istringstream lines{std::string(text(data, size))};
    for (std::string line; std::getline(lines, line);)
        checkCommandLine(line);
    return 0;
}

}  // namespace fuzz

TRICUBE_FUZZ_TARGET(fuzz::simScript)
