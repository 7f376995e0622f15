#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace game {

// The catalogue tool behind tools/catalogue_cipher and the build:
//   encode --content DIR --out DIR   levels.json, item_sets.json -> level_config, Item_sets
//   decode FILE                      prints the JSON text of an enciphered file
//   check --content DIR [--maps DIR] checks the plain catalogue
//   check --resources DIR [--maps DIR]  checks DIR/data/level_config and DIR/data/Item_sets
// Shapes are read from --maps, else DIR/map of --resources when it exists,
// else the source tree's resources/map. The key is the "catalogue.key"
// setting. A leading "catalogue" word is accepted. Returns the exit code:
// 0 on success, 1 on any breach or error, 2 on bad arguments.
int runCatalogueCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
