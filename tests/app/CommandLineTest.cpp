#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/SimScript.h"

using game::CommandLine;
using game::SimScript;

TEST(CommandLine, ReadsACaptureRequest) {
    std::string error;
    auto cl = CommandLine::parse({"--level", "3", "--seed", "7", "--after", "2.5", "--screenshot",
                                  "out.png", "--size", "270x480"},
                                 error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(cl.mode, CommandLine::Mode::Play);
    EXPECT_EQ(cl.level, 3);
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_DOUBLE_EQ(*cl.after, 2.5);
    EXPECT_EQ(cl.width, 270);
    EXPECT_EQ(cl.height, 480);
}

// The analytics dump and the link the game is opened with.
TEST(CommandLine, ReadsTheAnalyticsDumpAndALink) {
    std::string error;
    auto dump = CommandLine::parse(
        {"analytics", "dump", "--prefs", "p.sqlite", "--since", "2026-12-24 08:00:00"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(dump.mode, CommandLine::Mode::AnalyticsDump);
    EXPECT_EQ(dump.prefsFile, "p.sqlite");
    EXPECT_EQ(dump.since, "2026-12-24 08:00:00");

    auto opened = CommandLine::parse({"--open-url", "tricube://open?utm_campaign=a&b=c"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(opened.mode, CommandLine::Mode::Play);
    EXPECT_EQ(opened.openUrl, "tricube://open?utm_campaign=a&b=c");
    EXPECT_EQ(CommandLine::parse({"sim", "--open-url", "x"}, error).openUrl, "x");
}

TEST(CommandLine, NamesTheBadArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (auto& c : std::vector<Case>{
             {{"--level"}, "--level needs a value"},
             {{"--level", "x"}, "--level wants a level number from 1 to 1000000, got x"},
             {{"--level", "2147483648"},
              "--level wants a level number from 1 to 1000000, got 2147483648"},
             {{"--level", "-5"}, "--level wants a level number from 1 to 1000000, got -5"},
             {{"--seed", "99999999999999999999"},
              "--seed wants a whole number, got 99999999999999999999"},
             {{"--after", "inf"}, "--after wants seconds from 0 to 86400, got inf"},
             {{"--after", "nan"}, "--after wants seconds from 0 to 86400, got nan"},
             {{"--after", "4e7"}, "--after wants seconds from 0 to 86400, got 4e7"},
             {{"--size", "100"}, "--size wants WIDTHxHEIGHT, got 100"},
             {{"--clock", "soon"}, "--clock wants \"YYYY-MM-DD HH:MM:SS\", got soon"},
             {{"--script", "a"}, "unknown argument: --script"},
             {{"sim", "--bogus"}, "unknown argument: --bogus"},
             {{"analytics"}, "analytics wants dump"},
             {{"analytics", "dump", "--level", "3"}, "unknown argument: --level"},
             {{"analytics", "dump", "--since", "today"},
              "--since wants \"YYYY-MM-DD HH:MM:SS\", got today"},
             {{"--open-url"}, "--open-url needs a value"},
         }) {
        std::string error;
        CommandLine::parse(c.args, error);
        EXPECT_EQ(error, c.error);
    }
}

TEST(SimScript, ParsesCommandsSkippingCommentsAndBlankLines) {
    std::istringstream in(
        "# a level\nlevel 2\n\nwait 1.5  # settle\ntap 4\npref set \"curr level\" int 3\n"
        "clock set \"2026-12-24 08:00:00\"\nclick pause window/steps/first step/ok\n");
    int line = 0;
    std::string error;
    std::vector<std::string> seen;
    while (auto cmd = SimScript::next(in, line, error)) {
        std::string joined = cmd->name;
        for (auto& a : cmd->args)
            joined += "|" + a;
        seen.push_back(joined);
    }
    EXPECT_EQ(error, "");
    EXPECT_EQ(seen,
              (std::vector<std::string>{"level|2", "wait|1.5", "tap|4", "pref|set|curr level|int|3",
                                        "clock|set|2026-12-24 08:00:00",
                                        "click|pause window/steps/first step/ok"}));
}

TEST(SimScript, RejectsBadLinesWithOneClearLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    for (auto& c : std::vector<Case>{
             {"jump 3", "line 1: unknown command: jump"},
             {"tap", "line 1: bad arguments for tap: expected 1 argument(s), got 0"},
             {"tap x", "line 1: bad arguments for tap: not a whole number: x"},
             {"wait -1", "line 1: bad arguments for wait: must not be negative"},
             // Numbers past what a command can use, or no numbers at all.
             {"wait 4e7", "line 1: bad arguments for wait: 4e7 is out of range (0 to 86400)"},
             {"wait inf", "line 1: bad arguments for wait: not a number: inf"},
             {"wait nan", "line 1: bad arguments for wait: not a number: nan"},
             {"frames 99999999999",
              "line 1: bad arguments for frames: 99999999999 is out of range (0 to 5184000)"},
             {"level -5", "line 1: bad arguments for level: -5 is out of range (1 to 1000000)"},
             {"level 2147483648",
              "line 1: bad arguments for level: 2147483648 is out of range (1 to 1000000)"},
             {"drag 0 0 1e999 0 1", "line 1: bad arguments for drag: not a number: 1e999"},
             {"drag 0 0 10 10 1e9",
              "line 1: bad arguments for drag: 1e9 is out of range (0 to 86400)"},
             {"tapxy 1e30 0",
              "line 1: bad arguments for tapxy: 1e30 is out of range (-100000 to 100000)"},
             {"clock add inf",
              "line 1: bad arguments for clock: expected clock set "
              "\"YYYY-MM-DD HH:MM:SS\" or clock add SECONDS"},
             {"clock add 1e300",
              "line 1: bad arguments for clock: 1e300 is out of range (-3162240000 to "
              "3162240000)"},
             {"pref set k int 99999999999999999999",
              "line 1: bad arguments for pref: 99999999999999999999 is out of range "
              "(-2147483648 to 2147483647)"},
             {"pref set k float 1e999", "line 1: bad arguments for pref: not a number: 1e999"},
             {"pref set k float 1e39",
              "line 1: bad arguments for pref: 1e39 is out of range (-3.40282346639e+38 to "
              "3.40282346639e+38)"},
             {"pref set k int 1.5", "line 1: bad arguments for pref: not a whole number: 1.5"},
             {"pref set k bool 1",
              "line 1: bad arguments for pref: the kind must be int, float or string"},
             {"clock set tomorrow",
              "line 1: bad arguments for clock: expected \"YYYY-MM-DD HH:MM:SS\", got tomorrow"},
             {"ads maybe",
              "line 1: bad arguments for ads: expected ads ready|unready|skip|complete, ads "
              "native load|show|hide or ads crosspromo show|hide"},
             {"ads native open",
              "line 1: bad arguments for ads: expected ads ready|unready|skip|complete, ads "
              "native load|show|hide or ads crosspromo show|hide"},
             {"store maybe",
              "line 1: bad arguments for store: expected "
              "store dialog|approve|decline|cancel|pending|interrupt or "
              "store resolve approve|decline"},
             {"store resolve cancel",
              "line 1: bad arguments for store: expected "
              "store dialog|approve|decline|cancel|pending|interrupt or "
              "store resolve approve|decline"},
             {"state \"open", "line 1: unclosed quote"},
             {"key q", "line 1: bad arguments for key: expected key escape|space|p|h|u|m|f11"},
             {"focus away", "line 1: bad arguments for focus: expected focus lost|gained"},
             {"minimise now", "line 1: bad arguments for minimise: expected 0 argument(s), got 1"},
             {"open-url", "line 1: bad arguments for open-url: expected 1 argument(s), got 0"},
         }) {
        std::string error;
        EXPECT_FALSE(SimScript::parseLine(c.text, 1, error));
        EXPECT_EQ(error, c.error) << c.text;
    }
}
