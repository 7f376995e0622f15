#include "app/SessionStart.h"

#include "engine/prefs/PreferenceStore.h"

namespace game {

std::optional<SessionStart> SessionStart::read(std::istream& script, std::string& error) {
    SessionStart start;
    int line = 0;
    auto first = SimScript::next(script, line, error);
    if (!first || first->name != "options") return std::nullopt;
    start.options = first->args;
    start.lastLine = first->line;
    while (auto command = SimScript::next(script, line, error)) {
        if (command->name != "pref" || command->args[0] != "set") break;
        start.prefs.push_back(*command);
        start.lastLine = command->line;
    }
    if (!error.empty()) return std::nullopt;
    return start;
}

CommandLine SessionStart::applyTo(const CommandLine& given, std::string& error) const {
    std::vector<std::string> args = {"sim"};
    args.insert(args.end(), options.begin(), options.end());
    CommandLine recorded = CommandLine::parse(args, error);
    if (!error.empty()) {
        error = "the recorded options: " + error;
        return given;
    }
    CommandLine merged = given;
    if (!merged.seed) merged.seed = recorded.seed;
    if (!merged.clock) merged.clock = recorded.clock;
    merged.loadingSteps = recorded.loadingSteps;
    if (!merged.language) merged.language = recorded.language;
    merged.askConsent = merged.askConsent || recorded.askConsent;
    if (!merged.sizeGiven && recorded.sizeGiven) {
        merged.width = recorded.width;
        merged.height = recorded.height;
        merged.sizeGiven = true;
    }
    return merged;
}

void SessionStart::store(engine::PreferenceStore& store) const {
    // Each line was checked when it was read: "set KEY int|float|string VALUE".
    for (const SimCommand& set : prefs) {
        const std::string& key = set.args[1];
        const std::string& kind = set.args[2];
        if (kind == "int")
            store.setInt(key, static_cast<int>(set.integer(3)));
        else if (kind == "float")
            store.setFloat(key, static_cast<float>(set.number(3)));
        else
            store.setString(key, set.args[3]);
    }
}

}  // namespace game
