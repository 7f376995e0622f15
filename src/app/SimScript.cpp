#include "app/SimScript.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <map>
#include <sstream>

#include "app/GameKey.h"
#include "app/SimNetwork.h"
#include "data/CatalogueLimits.h"
#include "engine/core/DateTime.h"

namespace game {

namespace {

enum class Arg { Int, Number, Word, Any };

// Each command's argument kinds; Any stands for "the rest of the line".
const std::map<std::string, std::vector<Arg>>& grammar() {
    static const std::map<std::string, std::vector<Arg>> table = {
        {"level", {Arg::Int}},
        {"wait", {Arg::Number}},
        {"frames", {Arg::Int}},
        {"tap", {Arg::Int}},
        {"tapxy", {Arg::Number, Arg::Number}},
        {"drag", {Arg::Number, Arg::Number, Arg::Number, Arg::Number, Arg::Number}},
        {"hint", {}},
        {"undo", {}},
        {"state", {}},
        {"quit", {}},
        {"screenshot", {Arg::Word}},
        {"click", {Arg::Any}},
        {"ads", {Arg::Word}},
        {"net", {Arg::Word}},
        {"minimise", {}},
        {"open-url", {Arg::Word}},
        {"restore", {}},
    };
    return table;
}

// Digits of a whole number, nothing else on the word; its size is checked
// against the command's range.
bool isInt(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtoll(s.c_str(), &end, 10);
    return *end == '\0';
}

// A finite number, nothing else on the word: "inf", "nan" and 1e999 are not.
bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

struct Range {
    double min, max;
};

// What each numeric argument may be: a level the catalogue can number, a
// day of simulated time at most, and points within a large window.
constexpr double MaxSeconds = 86400;
constexpr double MaxPixel = 100000;
constexpr Range Pixel{-MaxPixel, MaxPixel};
constexpr double MaxClockStep = 100.0 * 366 * 86400;
const std::map<std::string, std::vector<Range>>& ranges() {
    static const std::map<std::string, std::vector<Range>> table = {
        {"level", {{1, CatalogueLimits::MaxLevelNumber}}},
        {"wait", {{0, MaxSeconds}}},
        {"frames", {{0, MaxSeconds * 60}}},
        {"tap", {{0, 1e9}}},
        {"tapxy", {Pixel, Pixel}},
        {"drag", {Pixel, Pixel, Pixel, Pixel, {0, MaxSeconds}}},
    };
    return table;
}

std::string numberText(double value) {
    std::ostringstream text;
    text << std::setprecision(12) << value;
    return text.str();
}

// Empty when value lies in range, else why not.
std::string rangeProblem(const std::string& word, Range range) {
    double value = std::strtod(word.c_str(), nullptr);
    if (value >= range.min && value <= range.max) return "";
    if (range.min == 0 && value < 0) return "must not be negative";
    return word + " is out of range (" + numberText(range.min) + " to " + numberText(range.max) +
           ")";
}

// Splits on white space; "..." keeps spaces inside one word, and inside it
// \" \\ and \n stand for a quote, a backslash and a line break (a recorded
// session's stored texts may hold any of them).
bool splitWords(const std::string& text, std::vector<std::string>& words, std::string& error) {
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '\\' && i + 1 < text.size()) {
                char next = text[++i];
                word += next == 'n' ? '\n' : next;
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        error = "unclosed quote";
        return false;
    }
    if (inWord) words.push_back(word);
    return true;
}

}  // namespace

bool SimScript::split(const std::string& text, std::vector<std::string>& words,
                      std::string& error) {
    return splitWords(text, words, error);
}

double SimCommand::number(size_t i) const {
    return std::strtod(args.at(i).c_str(), nullptr);
}
long long SimCommand::integer(size_t i) const {
    return std::strtoll(args.at(i).c_str(), nullptr, 10);
}

std::optional<SimCommand> SimScript::parseLine(const std::string& raw, int lineNumber,
                                               std::string& error) {
    std::string text = raw;
    // "#" starts a comment unless it sits inside quotes.
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (quoted && text[i] == '\\') {
            ++i;
            continue;
        }
        if (text[i] == '"') quoted = !quoted;
        if (text[i] == '#' && !quoted) {
            text.resize(i);
            break;
        }
    }
    std::vector<std::string> words;
    std::string splitError;
    auto fail = [&](const std::string& why) -> std::optional<SimCommand> {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    if (!splitWords(text, words, splitError)) return fail(splitError);
    if (words.empty()) return std::nullopt;

    SimCommand cmd{words[0], {words.begin() + 1, words.end()}, lineNumber};
    const std::string usage = "bad arguments for " + cmd.name + ": ";

    if (cmd.name == "pref") {
        const auto& a = cmd.args;
        if (a.size() == 4 && a[0] == "set") {
            if (a[2] == "int" && !isInt(a[3])) return fail(usage + "not a whole number: " + a[3]);
            if (a[2] == "float" && !isNumber(a[3])) return fail(usage + "not a number: " + a[3]);
            // The store keeps 32-bit whole numbers and single floats.
            if (a[2] == "int") {
                std::string problem = rangeProblem(a[3], {INT_MIN, INT_MAX});
                if (!problem.empty()) return fail(usage + problem);
            }
            if (a[2] == "float") {
                std::string problem = rangeProblem(a[3], {-FLT_MAX, FLT_MAX});
                if (!problem.empty()) return fail(usage + problem);
            }
            if (a[2] != "int" && a[2] != "float" && a[2] != "string")
                return fail(usage + "the kind must be int, float or string");
            return cmd;
        }
        if (a.size() == 2 && (a[0] == "get" || a[0] == "del")) return cmd;
        return fail(usage +
                    "expected pref set KEY int|float|string VALUE, pref get KEY or pref del KEY");
    }
    if (cmd.name == "clock") {
        const auto& a = cmd.args;
        if (a.size() == 2 && a[0] == "set") {
            if (!engine::DateTime::parse(a[1]))
                return fail(usage + "expected \"YYYY-MM-DD HH:MM:SS\", got " + a[1]);
            return cmd;
        }
        // A century either way is as far as the clock is moved.
        if (a.size() == 2 && a[0] == "add" && isNumber(a[1])) {
            std::string problem = rangeProblem(a[1], {-MaxClockStep, MaxClockStep});
            if (!problem.empty()) return fail(usage + problem);
            return cmd;
        }
        return fail(usage + "expected clock set \"YYYY-MM-DD HH:MM:SS\" or clock add SECONDS");
    }
    if (cmd.name == "ads") {
        static const std::vector<std::string> modes = {"ready", "unready", "skip", "complete"};
        const auto& a = cmd.args;
        if (a.size() == 1 && std::find(modes.begin(), modes.end(), a[0]) != modes.end()) return cmd;
        // The native card and the cross-promotion card, in their own place.
        if (a.size() == 2 && a[0] == "native" &&
            (a[1] == "load" || a[1] == "show" || a[1] == "hide"))
            return cmd;
        if (a.size() == 2 && a[0] == "crosspromo" && (a[1] == "show" || a[1] == "hide")) return cmd;
        return fail(usage +
                    "expected ads ready|unready|skip|complete, ads native load|show|hide or "
                    "ads crosspromo show|hide");
    }
    // --- network ---
    if (cmd.name == "net") {
        if (cmd.args.size() == 1 && SimNetwork::modeFromName(cmd.args[0])) return cmd;
        return fail(usage + "expected net up|down|unreachable|slow");
    }
    // --- end network ---

    if (cmd.name == "key") {
        if (cmd.args.size() == 1 && gameKeyNamed(cmd.args[0])) return cmd;
        return fail(usage + "expected key escape|space|p|h|u|m|f11");
    }
    // --- a recorded session: its start, raw touches and window events ---
    if (cmd.name == "options") {
        if (cmd.args.empty())
            return fail(usage + "expected options --seed N --clock ... --size WxH");
        return cmd;
    }
    if (cmd.name == "touch") {
        const auto& a = cmd.args;
        if (a.size() == 3 && (a[0] == "down" || a[0] == "move" || a[0] == "up") && isNumber(a[1]) &&
            isNumber(a[2]) && rangeProblem(a[1], Pixel).empty() &&
            rangeProblem(a[2], Pixel).empty())
            return cmd;
        return fail(usage + "expected touch down|move|up X Y");
    }
    if (cmd.name == "window") {
        const auto& a = cmd.args;
        if (a.size() == 1 &&
            (a[0] == "lost" || a[0] == "gained" || a[0] == "minimised" || a[0] == "restored"))
            return cmd;
        if (a.size() == 3 && a[0] == "size" && isInt(a[1]) && isInt(a[2]) &&
            rangeProblem(a[1], {1, MaxPixel}).empty() && rangeProblem(a[2], {1, MaxPixel}).empty())
            return cmd;
        return fail(usage + "expected window lost|gained|minimised|restored or window size W H");
    }
    // --- end of a recorded session
    if (cmd.name == "focus") {
        if (cmd.args.size() == 1 && (cmd.args[0] == "lost" || cmd.args[0] == "gained")) return cmd;
        return fail(usage + "expected focus lost|gained");
    }
    // --- the store: how it answers, or the answer to deferred purchases
    if (cmd.name == "store") {
        static const std::vector<std::string> modes = {"dialog", "approve", "decline",
                                                       "cancel", "pending", "interrupt"};
        const auto& a = cmd.args;
        if (a.size() == 1 && std::find(modes.begin(), modes.end(), a[0]) != modes.end()) return cmd;
        if (a.size() == 2 && a[0] == "resolve" && (a[1] == "approve" || a[1] == "decline"))
            return cmd;
        return fail(usage +
                    "expected store dialog|approve|decline|cancel|pending|interrupt or "
                    "store resolve approve|decline");
    }
    // --- end of the store's part

    auto it = grammar().find(cmd.name);
    if (it == grammar().end()) return fail("unknown command: " + cmd.name);
    const auto& kinds = it->second;
    if (!kinds.empty() && kinds.back() == Arg::Any) {
        if (cmd.args.empty()) return fail(usage + "missing argument");
        // The rest of the line is one argument (button paths hold spaces).
        std::string joined;
        for (size_t i = 0; i < cmd.args.size(); ++i)
            joined += (i ? " " : "") + cmd.args[i];
        cmd.args = {joined};
        return cmd;
    }
    if (cmd.args.size() != kinds.size())
        return fail(usage + "expected " + std::to_string(kinds.size()) + " argument(s), got " +
                    std::to_string(cmd.args.size()));
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == Arg::Int && !isInt(cmd.args[i]))
            return fail(usage + "not a whole number: " + cmd.args[i]);
        if (kinds[i] == Arg::Number && !isNumber(cmd.args[i]))
            return fail(usage + "not a number: " + cmd.args[i]);
    }
    if (auto bounds = ranges().find(cmd.name); bounds != ranges().end())
        for (size_t i = 0; i < bounds->second.size(); ++i) {
            std::string problem = rangeProblem(cmd.args[i], bounds->second[i]);
            if (!problem.empty()) return fail(usage + problem);
        }
    return cmd;
}

std::optional<SimCommand> SimScript::next(std::istream& in, int& lineNumber, std::string& error) {
    std::string text;
    while (std::getline(in, text)) {
        ++lineNumber;
        auto cmd = parseLine(text, lineNumber, error);
        if (cmd || !error.empty()) return cmd;
    }
    return std::nullopt;
}

}  // namespace game
