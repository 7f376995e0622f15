#include "data/CatalogueLimits.h"
#include "engine/res/Resources.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {

namespace {

std::string inQuotes(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Cubes a shape id stands for: a box's volume, or the lines of its shape file.
// Nothing (-1) when that cannot be told; the other checks say why.
int cubeCount(std::string_view shapeId, const std::filesystem::path& mapsFolder,
              std::string& problem) {
    if (CatalogueRules::isBoxId(shapeId)) {
        auto box = CatalogueRules::parseBox(shapeId);
        if (!box) return -1;
        problem = CatalogueLimits::boxProblem(*box);
        return problem.empty() ? box->width * box->height * box->depth : -1;
    }
    auto content = engine::Resources::readFile(mapsFolder / std::string(shapeId));
    if (!content) return -1;
    ShapeText::Result parsed = ShapeText::parse(*content);
    problem = CatalogueLimits::cubesProblem(parsed.cubes);
    return static_cast<int>(parsed.cubes.size());
}

}  // namespace

std::string CatalogueLimits::timeProblem(double time) {
    if (std::isfinite(time) && time <= MaxTime) return "";
    return "\"time\" " + numberText(time) + " is beyond " + numberText(MaxTime) + " seconds";
}

std::string CatalogueLimits::rateProblem(double rate) {
    if (std::isfinite(rate) && rate <= MaxRate) return "";
    return "\"rate\" " + numberText(rate) + " is beyond " + numberText(MaxRate) +
           " (one picture per triple)";
}

std::string CatalogueLimits::sharesProblem(const std::vector<CatalogueRules::Share>& shares,
                                           int cubes) {
    for (const auto& share : shares)
        if (!std::isfinite(share.share) || share.share > 1)
            return "the share of item set " + inQuotes(share.setId) + " must be a fraction up to 1";
    // Every set deals whole triples: more sets than triples deal a broken one.
    // (A count that is no multiple of three has its own breach.)
    if (cubes > 0 && cubes % 3 == 0 && static_cast<int>(shares.size()) > cubes / 3)
        return std::to_string(shares.size()) + " item sets for " + std::to_string(cubes / 3) +
               " triples; each set needs a triple of its own";
    return "";
}

std::string CatalogueLimits::boxProblem(const CatalogueRules::Box& box, int maxCubes) {
    const int sides[] = {box.width, box.height, box.depth};
    for (int side : sides)
        if (side > MaxBoxSide)
            return "a box side of " + std::to_string(side) + " is beyond " +
                   std::to_string(MaxBoxSide);
    // Each side is at most MaxBoxSide, so the product cannot overflow.
    int cubes = box.width * box.height * box.depth;
    if (cubes > maxCubes)
        return "the box holds " + std::to_string(cubes) + " cubes, beyond " +
               std::to_string(maxCubes);
    return "";
}

std::string CatalogueLimits::shapeIdProblem(std::string_view shapeId) {
    if (shapeId.empty()) return "the shape id is empty";
    // A shape file is a plain name in map/: no folders, no way out of it.
    for (char c : shapeId)
        if (c == '/' || c == '\\' || c == '\0')
            return "shape id " + inQuotes(shapeId) + " must name a file in map/, not a path";
    if (shapeId == "." || shapeId == "..")
        return "shape id " + inQuotes(shapeId) + " must name a file in map/, not a path";
    return "";
}

std::string CatalogueLimits::cubesProblem(const std::vector<ShapeCube>& cubes, int maxCubes) {
    if (static_cast<int>(cubes.size()) > maxCubes)
        return "holds " + std::to_string(cubes.size()) + " cubes, beyond " +
               std::to_string(maxCubes);
    for (const ShapeCube& cube : cubes)
        for (int coordinate : {cube.x, cube.y, cube.z})
            if (std::abs(static_cast<long long>(coordinate)) > MaxCoordinate)
                return "line " + std::to_string(cube.line) + ": coordinate " +
                       std::to_string(coordinate) + " is beyond " + std::to_string(MaxCoordinate) +
                       " either way";
    return "";
}

std::string CatalogueLimits::tightenProblem(std::string_view tighten) {
    auto parts = CatalogueRules::split(tighten, '_');
    if (parts.size() != 2) return "";
    auto steps = CatalogueRules::parseWhole(parts[1]);
    if (!steps || std::abs(static_cast<long long>(*steps)) <= MaxCoordinate) return "";
    return "tighten " + inQuotes(tighten) + " moves beyond " + std::to_string(MaxCoordinate) +
           " cells";
}

std::string CatalogueLimits::entryProblem(const Level& level, int maxCubes) {
    for (std::string problem :
         {timeProblem(level.time), rateProblem(level.rate), tightenProblem(level.tighten)})
        if (!problem.empty()) return problem;
    if (!CatalogueRules::isBoxId(level.shapeId)) return shapeIdProblem(level.shapeId);
    auto box = CatalogueRules::parseBox(level.shapeId);
    return box ? boxProblem(*box, maxCubes) : "";
}

std::string CatalogueLimits::shapeProblem(const Level& level, std::string_view shapeText,
                                          int maxCubes) {
    ShapeText::Result parsed = ShapeText::parse(shapeText);
    std::string problem = cubesProblem(parsed.cubes, maxCubes);
    if (!problem.empty()) return "the shape " + problem;
    auto shares = CatalogueRules::parseShares(level.itemset);
    return shares ? sharesProblem(*shares, static_cast<int>(parsed.cubes.size())) : "";
}

CatalogueLimits::Verdict CatalogueLimits::checkLevel(const nlohmann::json& entry,
                                                     const std::filesystem::path& mapsFolder) {
    Verdict verdict;
    auto add = [&](std::string problem) {
        if (!problem.empty()) verdict.breaches.push_back(std::move(problem));
    };
    auto number = [&](const char* field) -> std::optional<double> {
        auto it = entry.find(field);
        if (it == entry.end() || !it->is_number()) return std::nullopt;
        return it->get<double>();
    };
    auto text = [&](const char* field) -> std::optional<std::string> {
        auto it = entry.find(field);
        if (it == entry.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    if (auto time = number("time")) add(timeProblem(*time));
    if (auto rate = number("rate")) add(rateProblem(*rate));
    if (auto tighten = text("tighten")) add(tightenProblem(*tighten));

    int cubes = -1;
    if (auto shapeId = text("shapeId")) {
        std::string idProblem = CatalogueRules::isBoxId(*shapeId) ? "" : shapeIdProblem(*shapeId);
        verdict.shapeReadable = idProblem.empty();
        add(idProblem);
        if (verdict.shapeReadable) {
            std::string sizeProblem;
            cubes = cubeCount(*shapeId, mapsFolder, sizeProblem);
            if (!sizeProblem.empty()) {
                // Past the size limits nothing more is read of the shape.
                verdict.shapeReadable = false;
                add(CatalogueRules::isBoxId(*shapeId)
                        ? sizeProblem
                        : "shape map/" + *shapeId + " " + sizeProblem);
            }
        }
    }
    if (auto itemset = text("itemset"))
        if (auto shares = CatalogueRules::parseShares(*itemset)) add(sharesProblem(*shares, cubes));
    return verdict;
}

}  // namespace game
