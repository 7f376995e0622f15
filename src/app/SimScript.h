#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One line of a simulator script, already checked: its name and its words.
//   level N | wait S | frames N | tap ID | tapxy X Y | drag X0 Y0 X1 Y1 S | hint | undo
//   pref set KEY int|float|string VALUE | pref get KEY | pref del KEY
//   clock set "YYYY-MM-DD HH:MM:SS" | clock add S | state | screenshot FILE
//   click PATH | ads ready|unready|skip|complete | quit (the app quits; the run ends)
//   key escape|space|p|h|u|m|f11 | focus lost|gained | minimise | restore
//   store dialog|approve|decline|cancel|pending|interrupt | store resolve approve|decline
//   open-url URL (quoted when it holds "#" or spaces)
//   net up|down|unreachable|slow (the stand-in network; the game checks it again)
//   A recorded session's own lines, none of which runs a frame:
//   options --seed N --clock "..." --size WxH (its first line: how the run starts;
//     the "pref set" lines right after it are stored before the game starts)
//   touch down|move|up X Y | window lost|gained|minimised|restored | window size W H
struct SimCommand {
    std::string name;
    std::vector<std::string> args;
    int line = 0;

    double number(size_t i) const;
    long long integer(size_t i) const;
};

// Reads commands one per line; "#" starts a comment; words are split on spaces,
// and a double-quoted word may hold spaces.
class SimScript {
public:
    // The next command, or nothing at the end. A line that does not make a valid
    // command fills `error` with one clear line naming the line number.
    static std::optional<SimCommand> next(std::istream& in, int& lineNumber, std::string& error);
    static std::optional<SimCommand> parseLine(const std::string& text, int lineNumber,
                                               std::string& error);
    // Splits on white space; "..." keeps spaces inside one word. False, with
    // `error` filled, for a quote left open.
    static bool split(const std::string& text, std::vector<std::string>& words, std::string& error);
};

}  // namespace game
