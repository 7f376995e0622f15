#include "data/CatalogueTool.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/ApplicationModel.h"
#include "data/CatalogueCheck.h"
#include "engine/res/Resources.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* Usage =
    "usage: catalogue encode --content DIR --out DIR\n"
    "       catalogue decode FILE\n"
    "       catalogue check (--content DIR | --resources DIR) [--maps DIR]\n";

// The plain files under content/ and the enciphered ones they become.
constexpr const char* LevelsJson = "levels.json";
constexpr const char* ItemSetsJson = "item_sets.json";
constexpr const char* LevelConfig = "level_config";
constexpr const char* ItemSetsFile = "Item_sets";

struct Arguments {
    std::string verb;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

std::optional<Arguments> parseArguments(const std::vector<std::string>& args, std::ostream& err) {
    Arguments parsed;
    std::size_t i = 0;
    if (i < args.size() && args[i] == "catalogue") ++i;
    if (i == args.size()) return std::nullopt;
    parsed.verb = args[i++];
    for (; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) == 0) {
            if (i + 1 == args.size()) {
                err << "catalogue: " << args[i] << " needs a value\n";
                return std::nullopt;
            }
            parsed.options[args[i]] = args[i + 1];
            ++i;
        } else {
            parsed.positional.push_back(args[i]);
        }
    }
    return parsed;
}

std::string cipher(const std::string& text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::vector<std::uint8_t> result = ApplicationModel::____(bytes);
    return std::string(result.begin(), result.end());
}

bool keyUsable(std::ostream& err) {
    if (ApplicationModel::EncryptionKey().size() == 50) return true;
    err << "catalogue: the setting catalogue.key must be 50 printable ASCII characters\n";
    return false;
}

// Re-writes one plain catalogue file as compact ASCII JSON and enciphers it.
bool encodeFile(const fs::path& from, const fs::path& to, std::ostream& err) {
    auto text = engine::Resources::readFile(from);
    if (!text) {
        err << "catalogue: cannot read " << from.string() << "\n";
        return false;
    }
    nlohmann::json array = nlohmann::json::parse(*text, nullptr, false);
    if (array.is_discarded() || !array.is_array()) {
        err << "catalogue: " << from.string() << " is not a JSON array\n";
        return false;
    }
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << cipher(array.dump(-1, ' ', true));
    if (!out) {
        err << "catalogue: cannot write " << to.string() << "\n";
        return false;
    }
    return true;
}

int encode(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (!args.options.count("--content") || !args.options.count("--out")) {
        err << Usage;
        return 2;
    }
    if (!keyUsable(err)) return 1;
    fs::path content = args.options.at("--content");
    fs::path folder = args.options.at("--out");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!encodeFile(content / LevelsJson, folder / LevelConfig, err) ||
        !encodeFile(content / ItemSetsJson, folder / ItemSetsFile, err))
        return 1;
    out << "catalogue: wrote " << (folder / LevelConfig).string() << " and "
        << (folder / ItemSetsFile).string() << "\n";
    return 0;
}

int decode(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.positional.size() != 1) {
        err << Usage;
        return 2;
    }
    if (!keyUsable(err)) return 1;
    auto text = engine::Resources::readFile(args.positional[0]);
    if (!text) {
        err << "catalogue: cannot read " << args.positional[0] << "\n";
        return 1;
    }
    out << cipher(*text) << "\n";
    return 0;
}

int check(const Arguments& args, std::ostream& out, std::ostream& err) {
    bool plain = args.options.count("--content") > 0;
    bool stored = args.options.count("--resources") > 0;
    if (plain == stored) {
        err << Usage;
        return 2;
    }
    CatalogueCheck::Input input;
    fs::path mapsDefault = fs::path(TRICUBE_SOURCE_DIR) / "resources" / "map";
    if (plain) {
        fs::path content = args.options.at("--content");
        input.levelsFile = (content / LevelsJson).string();
        input.itemSetsFile = (content / ItemSetsJson).string();
        auto levels = engine::Resources::readFile(input.levelsFile);
        auto sets = engine::Resources::readFile(input.itemSetsFile);
        if (!levels || !sets) {
            err << "catalogue: cannot read " << (levels ? input.itemSetsFile : input.levelsFile)
                << "\n";
            return 1;
        }
        input.levelsText = *levels;
        input.itemSetsText = *sets;
    } else {
        if (!keyUsable(err)) return 1;
        fs::path resources = args.options.at("--resources");
        input.levelsFile = (resources / "data" / LevelConfig).string();
        input.itemSetsFile = (resources / "data" / ItemSetsFile).string();
        auto levels = engine::Resources::readFile(input.levelsFile);
        auto sets = engine::Resources::readFile(input.itemSetsFile);
        if (!levels || !sets) {
            err << "catalogue: cannot read " << (levels ? input.itemSetsFile : input.levelsFile)
                << "\n";
            return 1;
        }
        input.levelsText = cipher(*levels);
        input.itemSetsText = cipher(*sets);
        if (fs::exists(resources / "map")) mapsDefault = resources / "map";
    }
    input.mapsFolder =
        args.options.count("--maps") ? fs::path(args.options.at("--maps")) : mapsDefault;

    CatalogueCheck::Report report = CatalogueCheck::run(input);
    for (const std::string& breach : report.breaches)
        err << breach << "\n";
    if (!report.passed()) {
        err << "catalogue: " << report.breaches.size() << " breach"
            << (report.breaches.size() == 1 ? "" : "es") << " found\n";
        return 1;
    }
    out << "catalogue: " << report.levelCount << " levels and " << report.itemSetCount
        << " item sets pass\n";
    return 0;
}

}  // namespace

int runCatalogueCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    auto parsed = parseArguments(args, err);
    if (!parsed) {
        err << Usage;
        return 2;
    }
    if (parsed->verb == "encode") return encode(*parsed, out, err);
    if (parsed->verb == "decode") return decode(*parsed, out, err);
    if (parsed->verb == "check") return check(*parsed, out, err);
    err << "catalogue: unknown command " << parsed->verb << "\n" << Usage;
    return 2;
}

}  // namespace game
