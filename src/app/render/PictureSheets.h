#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureArray.h"

namespace game {

// The pictures of the sheets (textures/sheet1.png, sheet2.png, ...) as the
// screen in front needs them. A sheet is 4 MB of texels and more with its mip
// levels, the driver fills a texture's whole store at allocation, and a level
// shows a few dozen of the sheets' hundreds of pictures: so the cubes' texture
// array holds only the pictures the cubes on screen show, in rows of eight as
// on a sheet and no more rows than they fill, and is let go when no cube
// shows; the pictures of the interface and of the sprites come from a small
// atlas of just those cells. A picture's texels are the same at every mip
// level wherever it sits, so the cubes look as they did drawn from the sheets.
class PictureSheets {
public:
    // Finds the sheets there are.
    void discover();
    // The sheet number of a resource path ("textures/sheet3.png" is 3), or 0.
    int sheetOf(const std::string& path) const;

    // A picture: its sheet (from 1) and cell (1..64).
    using Cell = std::pair<int, int>;

    // Makes the array hold these pictures: kept as it is when it holds every
    // one, else remade with exactly these; none lets it go.
    void holdCubePictures(const std::vector<Cell>& cells);
    const engine::TextureArray* array() const { return layers.valid() ? &layers : nullptr; }
    // How many times the array has been made from the sheets (each time reads
    // every sheet its pictures are on, tens of milliseconds).
    int arraysMade() const { return madeCount; }
    // Where the array holds a picture: its layer (from 0) and cell there; a
    // layer of -1 when it is not held.
    Cell placeOf(Cell picture) const;
    // The texture rectangle of a cell of the array's layers (u0, v0, u1, v1
    // with v up): eight cells across, as many rows down as a layer has.
    glm::vec4 rectInArray(int cell) const;

    // Adds these cells (sheet, cell) to the atlas, remade with every cell it
    // held and the new ones when one is new.
    void holdCells(const std::vector<Cell>& cells);
    // The atlas and a cell's rectangle in it (u0, v0, u1, v1 with v up); no
    // texture when the cell is not held.
    const engine::Texture* cellTexture(int sheet, int cell, glm::vec4& uvRect) const;

private:
    // Hands over each picture (sorted by sheet) as its square of texels
    // (bottom row first) and its index in the list. The sheets are decoded one
    // at a time, so that one at most is held. False when none could be read.
    bool eachPicture(const std::vector<Cell>& cells,
                     const std::function<void(const engine::Bitmap& square, int index)>& use) const;

    int sheetCount = 0;
    engine::TextureArray layers;
    std::vector<Cell> cubeCells;  // the picture of each layer's cells, in order
    int madeCount = 0;
    int cellsPerLayer = 64;
    engine::Texture atlas;
    std::vector<Cell> atlasCells;  // the picture of each slot, row by row from the bottom
    int atlasColumns = 1;
    int atlasRows = 1;
};

}  // namespace game
