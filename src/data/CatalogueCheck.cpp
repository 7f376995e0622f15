#include "data/CatalogueCheck.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "data/CatalogueLimits.h"
#include "data/CatalogueRules.h"
#include "data/ShapeText.h"
#include "engine/res/Resources.h"

namespace game {

namespace {

using nlohmann::json;

// What the check learnt of one shape file, read once however many levels use it.
struct ShapeFacts {
    bool exists = false;
    int cubes = 0;
    // Every line names a picture and each picture covers a multiple of three cubes.
    bool picturesComplete = false;
};

class Checker {
public:
    explicit Checker(const CatalogueCheck::Input& in) : input(in) {}

    CatalogueCheck::Report run() {
        checkItemSets();
        checkLevels();
        return report;
    }

private:
    const CatalogueCheck::Input& input;
    CatalogueCheck::Report report;
    std::set<std::string> setIds;
    std::map<std::string, ShapeFacts> shapes;

    void breach(const std::string& where, const std::string& what) {
        report.breaches.push_back(where + ": " + what);
    }

    std::optional<json> readArray(const std::string& file, const std::string& text) {
        json array = json::parse(text, nullptr, false);
        if (array.is_discarded() || !array.is_array()) {
            breach(file, "is not a JSON array");
            return std::nullopt;
        }
        return array;
    }

    // A string field of an entry, with a breach when it is missing or not text.
    std::optional<std::string> text(const json& entry, const char* field, const std::string& where,
                                    const std::string& file) {
        auto it = entry.find(field);
        if (it == entry.end() || !it->is_string()) {
            breach(file + ": " + where, std::string("\"") + field + "\" must be a string");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    std::optional<double> number(const json& entry, const char* field, const std::string& where,
                                 const std::string& file) {
        auto it = entry.find(field);
        if (it == entry.end() || !it->is_number()) {
            breach(file + ": " + where, std::string("\"") + field + "\" must be a number");
            return std::nullopt;
        }
        return it->get<double>();
    }

    void checkItemSets() {
        const std::string& file = input.itemSetsFile;
        auto array = readArray(file, input.itemSetsText);
        if (!array) return;
        report.itemSetCount = static_cast<int>(array->size());
        // Which set holds each picture: a picture in two sets can stall the draw of pictures.
        std::map<std::string, std::string> pictureOwner;
        for (std::size_t i = 0; i < array->size(); ++i) {
            const json& entry = (*array)[i];
            std::string where = "entry " + std::to_string(i);
            if (!entry.is_object()) {
                breach(file + ": " + where, "is not an object");
                continue;
            }
            auto id = text(entry, "id", where, file);
            auto types = text(entry, "types", where, file);
            if (!id) continue;
            where += " (set " + *id + ")";
            if (id->empty()) breach(file + ": " + where, "the set id is empty");
            if (id->find('_') != std::string::npos)
                breach(file + ": " + where, "the set id must not contain \"_\"");
            if (!setIds.insert(*id).second)
                breach(file + ": " + where, "the set id is used by an earlier set");
            if (!types) continue;
            std::set<std::string> seen;
            for (const std::string& picture : CatalogueRules::split(*types, '|')) {
                if (!CatalogueRules::parsePicture(picture)) {
                    breach(file + ": " + where, "picture \"" + picture +
                                                    "\" is not sheet_cell with sheet 1..5 and "
                                                    "cell 1..64");
                    continue;
                }
                if (!seen.insert(picture).second) {
                    breach(file + ": " + where, "picture " + picture + " is listed twice");
                    continue;
                }
                auto [owner, added] = pictureOwner.emplace(picture, *id);
                if (!added)
                    breach(file + ": " + where,
                           "picture " + picture + " is also in set " + owner->second);
            }
        }
    }

    void checkLevels() {
        const std::string& file = input.levelsFile;
        auto array = readArray(file, input.levelsText);
        if (!array) return;
        const int count = static_cast<int>(array->size());
        report.levelCount = count;
        if (count <= 20)
            breach(file, "holds " + std::to_string(count) + " levels; it needs more than 20");

        std::map<int, std::size_t> firstEntryOf;
        for (std::size_t i = 0; i < array->size(); ++i) {
            const json& entry = (*array)[i];
            std::string where = "entry " + std::to_string(i);
            if (!entry.is_object()) {
                breach(file + ": " + where, "is not an object");
                continue;
            }
            auto levelField = entry.find("level");
            if (levelField == entry.end() || !levelField->is_number_integer()) {
                breach(file + ": " + where, "\"level\" must be a whole number");
                continue;
            }
            // Past the level numbers a whole number would not even fit an int.
            if (std::fabs(levelField->get<double>()) > CatalogueLimits::MaxLevelNumber) {
                breach(file + ": " + where, "\"level\" " + levelField->dump() + " is beyond " +
                                                std::to_string(CatalogueLimits::MaxLevelNumber));
                continue;
            }
            int level = levelField->get<int>();
            where += " (level " + std::to_string(level) + ")";
            auto [earlier, first] = firstEntryOf.emplace(level, i);
            if (!first)
                breach(file + ": " + where, "level " + std::to_string(level) +
                                                " is already entry " +
                                                std::to_string(earlier->second));
            // Only the first entry of a number is ever played.
            checkLevel(entry, first ? level : 0, where);
        }
        for (int level = 1; level <= count; ++level)
            if (!firstEntryOf.count(level))
                breach(file, "level " + std::to_string(level) + " is missing");
    }

    void checkLevel(const json& entry, int level, const std::string& where) {
        const std::string& file = input.levelsFile;
        const std::string at = file + ": " + where;
        if (auto time = number(entry, "time", where, file); time && *time <= 0)
            breach(at, "\"time\" must be above 0");
        if (auto rate = number(entry, "rate", where, file); rate && *rate <= 0)
            breach(at, "\"rate\" must be above 0");

        if (auto itemset = text(entry, "itemset", where, file)) {
            auto shares = CatalogueRules::parseShares(*itemset);
            if (!shares)
                breach(at, "itemset \"" + *itemset + "\" is not id_share entries joined by \"|\"");
            else
                for (auto& share : *shares)
                    if (!setIds.count(share.setId))
                        breach(at, "item set \"" + share.setId + "\" does not exist in " +
                                       input.itemSetsFile);
        }

        if (auto tighten = text(entry, "tighten", where, file);
            tighten && !CatalogueRules::isTightenWord(*tighten))
            breach(at, "tighten \"" + *tighten +
                           "\" is not \"0\" or x, y, z, xy, xz, yz, xyz with \"_\" and a whole "
                           "number");

        // Sizes and numbers past what the game is tested to; such a shape is not read further.
        CatalogueLimits::Verdict limits = CatalogueLimits::checkLevel(entry, input.mapsFolder);
        for (const std::string& problem : limits.breaches)
            breach(at, problem);
        if (!limits.shapeReadable) return;

        auto shapeId = text(entry, "shapeId", where, file);
        if (!shapeId) return;
        if (CatalogueRules::isBoxId(*shapeId)) {
            auto box = CatalogueRules::parseBox(*shapeId);
            if (!box)
                breach(at, "box \"" + *shapeId + "\" is not three positive whole numbers W_H_D");
            else if (box->width * box->height * box->depth < 3)
                breach(at, "box \"" + *shapeId + "\" holds fewer than three cubes");
            else if (level == 1)
                breach(at, "level 1 needs a shape file that gives every cube its picture");
            return;
        }
        const ShapeFacts& facts = shape(*shapeId);
        if (!facts.exists) {
            breach(at, "shape map/" + *shapeId + " does not exist");
            return;
        }
        if (level == 1 && !facts.picturesComplete)
            breach(at, "level 1 needs a picture on every line of map/" + *shapeId +
                           ", each picture on a multiple of three cubes");
    }

    // Reads and checks a shape file the first time a level names it.
    const ShapeFacts& shape(const std::string& id) {
        if (auto it = shapes.find(id); it != shapes.end()) return it->second;
        ShapeFacts& facts = shapes[id];
        const std::string name = "map/" + id;
        auto content = engine::Resources::readFile(input.mapsFolder / id);
        if (!content) return facts;
        facts.exists = true;

        ShapeText::Result parsed = ShapeText::parse(*content);
        for (auto& error : parsed.errors)
            breach(name, error);
        facts.cubes = static_cast<int>(parsed.cubes.size());
        if (facts.cubes == 0 || facts.cubes % 3 != 0)
            breach(name, "holds " + std::to_string(facts.cubes) +
                             " cubes; the count must be a positive multiple of three");

        std::set<std::tuple<int, int, int>> cells;
        std::map<std::string, int> pictureCounts;
        bool everyLine = parsed.errors.empty() && facts.cubes > 0;
        for (const ShapeCube& cube : parsed.cubes) {
            std::string line = name + ": line " + std::to_string(cube.line);
            if (!cells.insert({cube.x, cube.y, cube.z}).second)
                breach(line, "cell " + std::to_string(cube.x) + "," + std::to_string(cube.y) + "," +
                                 std::to_string(cube.z) + " is taken by an earlier line");
            if (cube.picture.empty()) {
                everyLine = false;
                continue;
            }
            if (!CatalogueRules::parsePicture(cube.picture)) {
                breach(line, "picture \"" + cube.picture +
                                 "\" is not sheet_cell with sheet 1..5 and cell 1..64");
                everyLine = false;
                continue;
            }
            ++pictureCounts[cube.picture];
        }
        facts.picturesComplete = everyLine;
        for (auto& [picture, n] : pictureCounts)
            if (n % 3 != 0) facts.picturesComplete = false;
        return facts;
    }
};

}  // namespace

CatalogueCheck::Report CatalogueCheck::run(const Input& input) {
    return Checker(input).run();
}

}  // namespace game
