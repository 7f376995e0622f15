#include "app/SolveRun.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/SolveWorkers.h"
#include "board/LevelSource.h"
#include "board/ShapeParser.h"
#include "data/ApplicationModel.h"
#include "data/ItemSet.h"
#include "data/Level.h"
#include "engine/core/Log.h"
#include "engine/res/BoundedFile.h"
#include "engine/res/Resources.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Points the catalogue and the shape files where the settings say.
bool loadCatalogue(const SolveSettings& settings, std::ostream& err) {
    if (settings.maps) {
        fs::path maps = fs::absolute(*settings.maps).lexically_normal();
        if (maps.filename().empty()) maps = maps.parent_path();
        if (maps.filename() != "map") {
            err << "solve: --maps must name a folder called map, got " << settings.maps->string()
                << "\n";
            return false;
        }
        if (settings.resources && fs::absolute(*settings.resources).lexically_normal() !=
                                      maps.parent_path().lexically_normal()) {
            err << "solve: --maps must be the map folder of --resources\n";
            return false;
        }
        engine::Resources::setRoot(maps.parent_path());
    } else if (settings.resources) {
        engine::Resources::setRoot(*settings.resources);
    }

    if (settings.content) {
        auto levels = engine::Resources::readFile(*settings.content / "levels.json");
        auto sets = engine::Resources::readFile(*settings.content / "item_sets.json");
        auto parsedLevels = levels ? parseLevels(*levels) : std::nullopt;
        auto parsedSets = sets ? parseItemSets(*sets) : std::nullopt;
        if (!parsedLevels || !parsedSets) {
            err << "solve: cannot read the catalogue under " << settings.content->string() << "\n";
            return false;
        }
        ApplicationModel::setCatalogue(std::move(*parsedLevels), std::move(*parsedSets));
    }
    if (ApplicationModel::levels().empty()) {
        err << "solve: the catalogue holds no levels\n";
        return false;
    }
    return true;
}

// The number of cubes a level's shape holds, to hand out the largest first.
int cubesOf(int level) {
    const Level* lv = ApplicationModel::getLevelById(level);
    if (!lv) return 0;
    std::optional<std::string> text;
    if (lv->shapeId.find('_') != std::string::npos)
        text = ShapeParser::boxText(lv->shapeId, lv->level);
    else
        text = engine::Resources::readText("map/" + lv->shapeId);
    return text ? static_cast<int>(ShapeParser::parse(*text).positions.size()) : 0;
}

}  // namespace

int SolveRun::catalogueLevels() {
    return static_cast<int>(ApplicationModel::levels().size());
}

std::string SolveRun::seedsText(int seeds) {
    return std::to_string(seeds) + (seeds == 1 ? " seed" : " seeds") + " a strategy";
}

bool SolveRun::parseRange(const std::string& text, int& first, int& last) {
    auto number = [](std::string_view piece, int& value) {
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        return error == std::errc() && end == piece.data() + piece.size() && value >= 1;
    };
    std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!number(text, first)) return false;
        last = first;
        return true;
    }
    std::string_view view(text);
    return number(view.substr(0, dash), first) && number(view.substr(dash + 1), last) &&
           first <= last;
}

bool SolveRun::readOption(const std::vector<std::string>& args, std::size_t& i,
                          SolveSettings& settings, std::string& error) {
    const std::string& flag = args[i];
    if (flag == "--progress") {
        settings.progress = true;
        return true;
    }
    static const std::vector<std::string> valued{"--levels",  "--seeds",     "--strategies",
                                                 "--think",   "--frame",     "--jobs",
                                                 "--content", "--resources", "--maps"};
    if (std::find(valued.begin(), valued.end(), flag) == valued.end()) return false;
    if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return true;
    }
    const std::string& value = args[++i];
    auto whole = [&](int& out, int least) {
        auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), out);
        if (failed != std::errc() || end != value.data() + value.size() || out < least)
            error = flag + " wants a whole number of at least " + std::to_string(least) + ", got " +
                    value;
    };
    if (flag == "--levels") {
        if (!parseRange(value, settings.firstLevel, settings.lastLevel))
            error = "--levels wants N or A-B, got " + value;
    } else if (flag == "--seeds") {
        whole(settings.seeds, 1);
    } else if (flag == "--jobs") {
        whole(settings.processes, 1);
    } else if (flag == "--think" || flag == "--frame") {
        char* end = nullptr;
        float seconds = std::strtof(value.c_str(), &end);
        if (value.empty() || *end != '\0' || seconds <= 0)
            error = flag + " wants seconds above 0, got " + value;
        (flag == "--think" ? settings.thinkSeconds : settings.frameSeconds) = seconds;
    } else if (flag == "--strategies") {
        settings.strategies.clear();
        std::size_t start = 0;
        while (start <= value.size()) {
            std::size_t comma = std::min(value.find(',', start), value.size());
            auto strategy = strategyNamed(std::string_view(value).substr(start, comma - start));
            if (!strategy) {
                error =
                    "--strategies wants random, greedy, lookahead, human joined by commas, got " +
                    value;
                break;
            }
            settings.strategies.push_back(*strategy);
            start = comma + 1;
        }
    } else if (flag == "--content") {
        settings.content = value;
    } else if (flag == "--resources") {
        settings.resources = value;
    } else if (flag == "--maps") {
        settings.maps = value;
    }
    return true;
}

std::optional<std::vector<SolveTable::Row>> SolveRun::run(const SolveSettings& settings,
                                                          std::ostream& err) {
    if (!loadCatalogue(settings, err)) return std::nullopt;
    int last = settings.lastLevel > 0 ? settings.lastLevel : catalogueLevels();

    // Every game, the largest shapes first so that no worker is left with one at the end.
    std::vector<int> played = settings.onlyLevels;
    if (played.empty())
        for (int level = settings.firstLevel; level <= last; ++level)
            played.push_back(level);
    std::vector<std::pair<int, int>> bySize;
    for (int level : played)
        bySize.emplace_back(cubesOf(level), level);
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<LevelSolver::Game> games;
    for (auto& [cubes, level] : bySize)
        for (Strategy strategy : settings.strategies)
            for (int seed = 1; seed <= settings.seeds; ++seed) {
                LevelSolver::Game game;
                game.level = level;
                game.strategy = strategy;
                game.seed = static_cast<std::uint64_t>(seed);
                game.thinkSeconds = settings.thinkSeconds;
                game.frameSeconds = settings.frameSeconds;
                games.push_back(game);
            }

    int processes = settings.processes > 0
                        ? settings.processes
                        : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The board's own diagnostics are not the solver's report.
    engine::Log::setEchoEnabled(false);
    CatalogueLevels levels;
    SolveWorkers::Progress progress;
    if (settings.progress)
        progress = [&err](int done, int total) {
            err << "\rsolve: " << done << " of " << total << " games" << std::flush;
            if (done == total) err << "\n";
        };
    auto results = SolveWorkers::run(levels, games, processes, progress);
    engine::Log::setEchoEnabled(true);
    if (!results) {
        err << "solve: a worker process failed\n";
        return std::nullopt;
    }
    SolveTable table;
    for (std::size_t i = 0; i < games.size(); ++i)
        table.add(games[i].level, games[i].strategy, (*results)[i]);
    return table.rows();
}

}  // namespace game
