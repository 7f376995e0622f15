// The level catalogue as the build checks it and as the game reads it. The
// input is the levels text, then a zero byte and the item-sets text; without
// a zero byte the shipped item sets stand beside the levels. The same bytes
// are also read as an enciphered catalogue file.
#include <filesystem>
#include <string>
#include <vector>

#include "data/ApplicationModel.h"
#include "data/CatalogueCheck.h"
#include "data/CatalogueLimits.h"
#include "data/CatalogueRules.h"
#include "data/ItemSet.h"
#include "data/Level.h"
#include "engine/res/Resources.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

const std::filesystem::path& sourceFolder() {
    static const std::filesystem::path folder = TRICUBE_SOURCE_DIR;
    return folder;
}

const std::string& shippedItemSets() {
    static const std::string text =
        engine::Resources::readFile(sourceFolder() / "content" / "item_sets.json").value_or("");
    return text;
}

// What the level build reads of an entry, through the same small readers.
void readAsTheGameDoes(const game::Level& level) {
    using game::CatalogueLimits;
    using game::CatalogueRules;
    CatalogueLimits::timeProblem(level.time);
    CatalogueLimits::rateProblem(level.rate);
    CatalogueLimits::tightenProblem(level.tighten);
    CatalogueRules::isTightenWord(level.tighten);
    if (auto shares = CatalogueRules::parseShares(level.itemset))
        CatalogueLimits::sharesProblem(*shares, 3 * static_cast<int>(shares->size()));
    if (CatalogueRules::isBoxId(level.shapeId)) {
        if (auto box = CatalogueRules::parseBox(level.shapeId)) CatalogueLimits::boxProblem(*box);
    } else {
        CatalogueLimits::shapeIdProblem(level.shapeId);
    }
}

}  // namespace

int catalogue(const std::uint8_t* data, std::size_t size) {
    quietLog();
    std::string_view input = text(data, size);
    std::size_t zero = input.find('\0');
    game::CatalogueCheck::Input check;
    check.levelsFile = "levels.json";
    check.itemSetsFile = "item_sets.json";
    check.levelsText = std::string(input.substr(0, zero));
    check.itemSetsText =
        zero == std::string_view::npos ? shippedItemSets() : std::string(input.substr(zero + 1));
    check.mapsFolder = sourceFolder() / "resources" / "map";
    game::CatalogueCheck::run(check);

    if (auto levels = game::parseLevels(check.levelsText))
        for (const game::Level& level : *levels)
            readAsTheGameDoes(level);
    if (auto sets = game::parseItemSets(check.itemSetsText))
        for (game::ItemSet& set : *sets)
            for (const std::string& picture : set.Types())
                game::CatalogueRules::parsePicture(picture);

    // The cipher is its own inverse, and what it gives is read as the game reads it.
    std::vector<std::uint8_t> bytes(data, data + size);
    std::vector<std::uint8_t> plain = game::ApplicationModel::____(bytes);
    require(game::ApplicationModel::____(plain) == bytes, "the cipher undoes itself");
    game::parseLevels(game::ApplicationModel::_____(bytes));
    return 0;
}

}  // namespace fuzz

TRICUBE_FUZZ_TARGET(fuzz::catalogue)
