#include <iostream>
#include <string>
#include <vector>

#include "data/CatalogueTool.h"

// Enciphers, deciphers and checks the level catalogue; the build runs it to
// make resources/data/level_config and resources/data/Item_sets.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return game::runCatalogueCommand(args, std::cout, std::cerr);
}
