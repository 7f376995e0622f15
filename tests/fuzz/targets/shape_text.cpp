// Shape files: one cube a line, "x,y,z" and a picture. Every cube read is
// checked against the limits and its picture read as the level build reads it.
#include <string>

#include "data/CatalogueLimits.h"
#include "data/CatalogueRules.h"
#include "data/ShapeText.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

int shapeText(const std::uint8_t* data, std::size_t size) {
    quietLog();
    game::ShapeText::Result result = game::ShapeText::parse(text(data, size));
    game::CatalogueLimits::cubesProblem(result.cubes);
    int lastLine = 0;
    for (const game::ShapeCube& cube : result.cubes) {
        require(cube.line > lastLine, "cubes come in line order");
        lastLine = cube.line;
        game::CatalogueRules::parsePicture(cube.picture);
    }
    return 0;
}

}  // namespace fuzz

TRICUBE_FUZZ_TARGET(fuzz::shapeText)
