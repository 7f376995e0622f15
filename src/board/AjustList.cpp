#include "board/AjustList.h"

#include "board/CubeDesp.h"

namespace game {

void AjustList::Insert(std::vector<CubeDesp*>& target, CubeDesp* cube) {
    int last = -1;
    for (int i = static_cast<int>(target.size()) - 1; i >= 0; --i) {
        if (target[i]->cubeType == cube->cubeType) {
            last = i;
            break;
        }
    }
    if (last < 0 || last == static_cast<int>(target.size()) - 1) {
        target.push_back(cube);
        return;
    }
    // A complete triple ending here waits for its merge: the newcomer queues
    // behind everything else instead of making a fourth.
    if (last >= 2 && target[last - 1]->cubeType == cube->cubeType &&
        target[last - 2]->cubeType == cube->cubeType) {
        target.push_back(cube);
        return;
    }
    target.insert(target.begin() + last + 1, cube);
}

}  // namespace game
