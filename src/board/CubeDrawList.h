#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/CubeRenderer.h"

namespace engine {
class Node;
}

namespace game {

class CubeDesp;

// Lists the cubes under a node for the cube renderer: each active cube that
// is not parked, with its world matrix, sheet, cell and tint, in the order a
// walk of the tree meets them.
//
// An instance keeps what it found between frames. It walks the tree again
// only when the tree below the node changed shape (Node::treeStamp), and it
// leaves out the cubes that cannot show a pixel: those whose 26 neighbour
// cells all hold listed cubes, unturned and unscaled like themselves. Their
// every face lies a whole cube behind the neighbours' outer faces, so the
// picture is the same without them (a shape's inside drops out: 512 of a
// 10 x 10 x 10 box). That test is made again whenever a listed cube's pose or
// parent changes, so taps, merges, tightening, undo and shuffles keep it true.
class CubeDrawList {
public:
    explicit CubeDrawList(const engine::Node& root) : root(root) {}

    // The cubes to draw this frame.
    void collect(std::vector<engine::CubeInstance>& out);
    // How many cubes the last collect left out.
    int hiddenLastTime() const { return hidden; }
    // The pictures (sheet, cell) of the cubes the last collect left out, each
    // once, sorted. They are not drawn, but a tap can uncover any of them at
    // any frame: the renderer holds them with the drawn ones, so that
    // uncovering a cube never has to read the picture sheets mid-level.
    const std::vector<std::pair<int, int>>& picturesLeftOut() const { return leftOutPictures; }

    // Every listed cube, found by walking the whole tree (what collect lists
    // when nothing is left out).
    static void collect(const engine::Node& root, std::vector<engine::CubeInstance>& out);
    // The cubes collect leaves out, worked out from scratch, in tree order.
    static std::vector<const CubeDesp*> closedIn(const engine::Node& root);
    // "_Color" as the renderer's tint: white leaves the tile alone, a colour
    // pulls it towards that colour the further it is from white.
    static glm::vec4 tintOf(const glm::vec4& color);

private:
    // The listed cubes (active, not parked) in tree order.
    static void listed(const std::vector<CubeDesp*>& walked, std::vector<const CubeDesp*>& out);
    // For each listed cube: closed in on all 26 sides.
    static void findClosedIn(const std::vector<const CubeDesp*>& cubes, std::vector<char>& out);
    static engine::CubeInstance instanceOf(const CubeDesp& cube);

    const engine::Node& root;
    // The tree walk and the tree's stamp it was made at.
    std::vector<CubeDesp*> walked;
    std::uint64_t walkedAt = 0;
    bool everWalked = false;
    // The listed cubes of the last frame, their newest pose stamp, and which are closed in.
    std::vector<const CubeDesp*> cubes;
    std::uint64_t newestPose = 0;
    std::vector<char> closed;
    int hidden = 0;
    std::vector<std::pair<int, int>> leftOutPictures;
};

}  // namespace game
