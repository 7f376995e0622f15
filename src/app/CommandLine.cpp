#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "data/CatalogueLimits.h"
#include "engine/core/DateTime.h"

namespace game {

namespace {

// A whole number that fits in a long long; "99999999999999999999" does not.
bool parseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0' && errno != ERANGE;
}

// A finite number: "inf", "nan" and 1e999 are not.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// A screenshot waits at most a day of game time.
constexpr double MaxAfterSeconds = 86400;

}  // namespace

const char* CommandLine::usage() {
    return "usage:\n"
           "  tricube [--level N] [--seed S] [--prefs FILE] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
           "          [--size WxH] [--after SECONDS --screenshot FILE.png] [--record FILE]\n"
           "  tricube sim [--script FILE] [--seed N] [--prefs FILE] [--clock \"...\"] [--render]\n"
           "              [--size WxH] [--ask-consent]\n"
           "  tricube catalogue encode|decode|check [...]\n"
           "  tricube analytics dump [--prefs FILE] [--since \"YYYY-MM-DD HH:MM:SS\"]\n"
           "  tricube solve [--levels A-B] [--seeds N] [--json] [--plot FILE.png] [...]\n"
           "  the game and the simulator also take --open-url URL\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    size_t i = 0;
    if (!args.empty() && args[0] == "sim") {
        cl.mode = Mode::Sim;
        i = 1;
    } else if (!args.empty() && args[0] == "catalogue") {
        cl.mode = Mode::Catalogue;
        cl.rest.assign(args.begin() + 1, args.end());
        return cl;
    } else if (!args.empty() && args[0] == "analytics") {
        if (args.size() < 2 || args[1] != "dump") {
            error = "analytics wants dump";
            return cl;
        }
        cl.mode = Mode::AnalyticsDump;
        i = 2;
    }
    // The level solver reads its own arguments.
    if (!args.empty() && args[0] == "solve") {
        cl.mode = Mode::Solve;
        cl.rest.assign(args.begin() + 1, args.end());
        return cl;
    }
    const bool dump = cl.mode == Mode::AnalyticsDump;
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (; i < args.size() && error.empty(); ++i) {
        const std::string& a = args[i];
        long long n = 0;
        double d = 0;
        if (a == "-h" || a == "--help") {
            cl.mode = Mode::Help;
        } else if (a == "--prefs") {
            if (auto v = value(a)) cl.prefsFile = *v;
        } else if (a == "--since" && dump) {
            auto v = value(a);
            if (v && !engine::DateTime::parse(*v))
                error = "--since wants \"YYYY-MM-DD HH:MM:SS\", got " + *v;
            if (error.empty()) cl.since = *v;
        } else if (dump) {
            error = "unknown argument: " + a;
        } else if (a == "--open-url") {
            if (auto v = value(a)) cl.openUrl = *v;
        } else if (a == "--level") {
            auto v = value(a);
            if (v && (!parseInt(*v, n) || n < 1 || n > CatalogueLimits::MaxLevelNumber))
                error = "--level wants a level number from 1 to " +
                        std::to_string(CatalogueLimits::MaxLevelNumber) + ", got " + *v;
            if (error.empty()) cl.level = static_cast<int>(n);
        } else if (a == "--seed") {
            auto v = value(a);
            if (v && (!parseInt(*v, n) || n < 0)) error = "--seed wants a whole number, got " + *v;
            if (error.empty()) cl.seed = static_cast<unsigned long long>(n);
        } else if (a == "--clock") {
            auto v = value(a);
            if (v && !engine::DateTime::parse(*v))
                error = "--clock wants \"YYYY-MM-DD HH:MM:SS\", got " + *v;
            if (error.empty()) cl.clock = *v;
        } else if (a == "--after") {
            auto v = value(a);
            if (v && (!parseNumber(*v, d) || d < 0 || d > MaxAfterSeconds))
                error = "--after wants seconds from 0 to 86400, got " + *v;
            if (error.empty()) cl.after = d;
        } else if (a == "--screenshot") {
            if (auto v = value(a)) cl.screenshot = *v;
        } else if (a == "--size") {
            auto v = value(a);
            if (v) {
                auto x = v->find('x');
                long long w = 0, h = 0;
                if (x == std::string::npos || !parseInt(v->substr(0, x), w) ||
                    !parseInt(v->substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                    error = "--size wants WIDTHxHEIGHT, got " + *v;
                cl.width = static_cast<int>(w);
                cl.height = static_cast<int>(h);
                cl.sizeGiven = true;
            }
        } else if (a == "--script" && cl.mode == Mode::Sim) {
            if (auto v = value(a)) cl.script = *v;
        } else if (a == "--record" && cl.mode == Mode::Play) {
            if (auto v = value(a)) cl.record = *v;
        } else if (a == "--loading-steps" && cl.mode == Mode::Sim) {
            auto v = value(a);
            if (v && (!parseInt(*v, n) || n < 0 || n > 10000))
                error = "--loading-steps wants a count from 0 to 10000, got " + *v;
            if (error.empty()) cl.loadingSteps = static_cast<int>(n);
        } else if (a == "--language" && cl.mode == Mode::Sim) {
            if (auto v = value(a)) cl.language = *v;
        } else if (a == "--render" && cl.mode == Mode::Sim) {
            cl.render = true;
        } else if (a == "--ask-consent" && cl.mode == Mode::Sim) {
            cl.askConsent = true;
        } else {
            error = "unknown argument: " + a;
        }
    }
    if (error.empty() && cl.screenshot && !cl.after) cl.after = 0;
    // A recording starts where the simulator does: on the loading screen.
    if (error.empty() && cl.record && (cl.screenshot || cl.level))
        error = "--record plays from the start in the window: no --screenshot or --level";
    return cl;
}

}  // namespace game
