#include "scenario/BoardCheck.h"

#include <map>
#include <set>
#include <sstream>

#include "board/CubeDesp.h"
#include "board/GameManager.h"
#include "engine/core/Node.h"

using namespace game;

std::string boardFault(const std::vector<CubeDesp*>& built, const std::vector<int>& builtTypes) {
    GameManager& gm = *GameManager::Instance;
    std::ostringstream fault;
    if (gm.cubesInSlots.size() > 7) {
        fault << gm.cubesInSlots.size() << " cubes in the tray";
        return fault.str();
    }
    std::set<const CubeDesp*> shape(gm.allCubes.begin(), gm.allCubes.end());
    std::set<const CubeDesp*> tray(gm.cubesInSlots.begin(), gm.cubesInSlots.end());
    if (shape.size() != gm.allCubes.size()) return "a cube is twice in the shape";
    if (tray.size() != gm.cubesInSlots.size()) return "a cube is twice in the tray";
    std::map<int, int> mergedPerType;
    for (size_t i = 0; i < built.size(); ++i) {
        const CubeDesp* cube = built[i];
        bool inShape = shape.count(cube) > 0, inTray = tray.count(cube) > 0;
        bool gone = cube->isMerging || cube->cubeType == -1;
        int places = int(inShape) + int(inTray) + int(gone && !inShape && !inTray);
        if (places != 1) {
            fault << "cube " << i << " is lost or in two places (flying " << cube->isFlying
                  << ", parent " << (cube->node()->parent() ? cube->node()->parent()->name() : "-")
                  << ", type " << cube->cubeType << " was " << builtTypes[i] << ", undoing "
                  << gm.isUndoing << ", hinting " << gm.isHinting << ", shuffling "
                  << gm.isShuffling << ", tightening " << gm.isTightening << ")";
            return fault.str();
        }
        if (gone && !inShape && !inTray) ++mergedPerType[builtTypes[i]];
    }
    for (auto& [type, count] : mergedPerType)
        if (count % 3 != 0) {
            fault << count << " cubes of type " << type << " merged";
            return fault.str();
        }
    return "";
}
