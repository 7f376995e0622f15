#include "board/CubeDrawList.h"

#include <algorithm>
#include <unordered_map>

#include "board/CellLattice.h"
#include "board/CubeDesp.h"
#include "engine/core/Node.h"

namespace game {

// The alpha is the pull strength, 0.6 at most: green (0, 1, 0) has lowest channel 0 and gives 0.6,
// white gives 0. The clamp keeps channels above 1 from making it negative.
glm::vec4 CubeDrawList::tintOf(const glm::vec4& color) {
    float fromWhite = 1.0f - std::min({color.r, color.g, color.b});
    return {color.r, color.g, color.b, std::clamp(fromWhite, 0.0f, 1.0f) * 0.6f};
}

engine::CubeInstance CubeDrawList::instanceOf(const CubeDesp& cube) {
    engine::CubeInstance instance;
    instance.model = cube.node()->localToWorldMatrix();
    instance.sheet = cube.textureId;
    instance.cell = cube.posInTexture;
    instance.tint = tintOf(cube.material.color);
    return instance;
}

void CubeDrawList::listed(const std::vector<CubeDesp*>& walked, std::vector<const CubeDesp*>& out) {
    out.clear();
    for (const CubeDesp* cube : walked)
        if (cube->cubeType >= 0) out.push_back(cube);  // not parked in the pool
}

void CubeDrawList::collect(const engine::Node& root, std::vector<engine::CubeInstance>& out) {
    std::vector<CubeDesp*> walked;
    root.getComponentsInChildren(walked, false);
    std::vector<const CubeDesp*> cubes;
    listed(walked, cubes);
    for (const CubeDesp* cube : cubes)
        out.push_back(instanceOf(*cube));
}

// Flags in out share their index with cubes, so the two must be rebuilt together.
void CubeDrawList::findClosedIn(const std::vector<const CubeDesp*>& cubes, std::vector<char>& out) {
    out.assign(cubes.size(), 0);
    // The listed cubes of each parent on one lattice; a cube counts as a wall
    // only if it is listed (drawn) itself.
    std::unordered_map<const engine::Node*, std::vector<const engine::Node*>> byParent;
    for (const CubeDesp* cube : cubes)
        byParent[cube->node()->parent()].push_back(cube->node());
    std::unordered_map<const engine::Node*, CellLattice> lattices;
    // A closed-in cube needs itself plus 26 neighbours under one parent, so groups below 27 get no
    // lattice and their cubes stay drawn.
    for (auto& [parent, nodes] : byParent)
        if (parent && nodes.size() >= 27) lattices[parent].build(nodes);
    // Accepts every neighbour, since the lattices were built from listed cubes alone.
    auto always = [](const engine::Node&, const glm::ivec3&) { return true; };
    for (size_t i = 0; i < cubes.size(); ++i) {
        const engine::Node& node = *cubes[i]->node();
        auto lattice = lattices.find(node.parent());
        glm::ivec3 key;
        if (lattice == lattices.end() || !CellLattice::isPlain(node) ||
            !CellLattice::keyOf(node, key))
            continue;
        out[i] = lattice->second.surrounded(key, always) ? 1 : 0;
    }
}

std::vector<const CubeDesp*> CubeDrawList::closedIn(const engine::Node& root) {
    std::vector<CubeDesp*> walked;
    root.getComponentsInChildren(walked, false);
    std::vector<const CubeDesp*> cubes;
    listed(walked, cubes);
    std::vector<char> closed;
    findClosedIn(cubes, closed);
    std::vector<const CubeDesp*> out;
    for (size_t i = 0; i < cubes.size(); ++i)
        if (closed[i]) out.push_back(cubes[i]);
    return out;
}

void CubeDrawList::collect(std::vector<engine::CubeInstance>& out) {
    if (!everWalked || walkedAt != root.treeStamp()) {
        walked.clear();
        root.getComponentsInChildren(walked, false);
        walkedAt = root.treeStamp();
        everWalked = true;
    }
    // The closed-in test is made again when the listed cubes are not the same
    // ones as last frame, or one of them moved or changed parent; a turn of
    // the whole shape moves no cube on its lattice.
    std::vector<const CubeDesp*> now;
    now.reserve(cubes.size());
    listed(walked, now);
    std::uint64_t newest = 0;
    for (const CubeDesp* cube : now)
        newest = std::max(newest, cube->node()->poseStamp());
    if (now != cubes || newest != newestPose) {
        cubes = std::move(now);
        newestPose = newest;
        findClosedIn(cubes, closed);
        // A cube's picture is dealt with its place, at the level's build: it
        // changes only when this test runs again.
        leftOutPictures.clear();
        for (size_t i = 0; i < cubes.size(); ++i)
            if (closed[i]) leftOutPictures.push_back({cubes[i]->textureId, cubes[i]->posInTexture});
        std::sort(leftOutPictures.begin(), leftOutPictures.end());
        leftOutPictures.erase(std::unique(leftOutPictures.begin(), leftOutPictures.end()),
                              leftOutPictures.end());
    }
    hidden = 0;
    for (size_t i = 0; i < cubes.size(); ++i) {
        if (closed[i]) {
            ++hidden;
            continue;
        }
        out.push_back(instanceOf(*cubes[i]));
    }
}

}  // namespace game
