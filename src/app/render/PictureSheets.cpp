#include "app/render/PictureSheets.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <future>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/SheetCell.h"
#include "engine/res/Resources.h"

namespace game {

namespace {

constexpr int SheetSide = engine::SheetCell::Columns;
constexpr int CellsPerSheet = SheetSide * SheetSide;
// Two sheets' height: a layer of 1024 x 2048 texels at most.
constexpr int MaxRowsPerLayer = 2 * SheetSide;

std::string pathOfSheet(int sheet) {
    return "textures/sheet" + std::to_string(sheet) + ".png";
}

// Copies a square of side texels from one bottom-up picture into another.
void copySquare(const engine::Bitmap& from, int fromX, int fromY, engine::Bitmap& to, int toX,
                int toY, int side) {
    for (int row = 0; row < side; ++row)
        std::memcpy(to.data() + (static_cast<size_t>(toY + row) * to.width() + toX) * 4,
                    from.data() + (static_cast<size_t>(fromY + row) * from.width() + fromX) * 4,
                    static_cast<size_t>(side) * 4);
}

// The pictures once each, sorted by sheet and cell, those of no sheet left out.
std::vector<PictureSheets::Cell> distinct(std::vector<PictureSheets::Cell> cells, int sheets) {
    std::erase_if(cells, [sheets](const PictureSheets::Cell& c) {
        return c.first < 1 || c.first > sheets || c.second < 1 || c.second > CellsPerSheet;
    });
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

}  // namespace

void PictureSheets::discover() {
    sheetCount = 0;
    while (engine::Resources::exists(pathOfSheet(sheetCount + 1)))
        ++sheetCount;
    if (sheetCount == 0)
        engine::Log::error("no picture sheets were found under textures/; cubes show plain tiles");
}

int PictureSheets::sheetOf(const std::string& path) const {
    constexpr std::string_view prefix = "textures/sheet", suffix = ".png";
    if (path.size() <= prefix.size() + suffix.size() || path.rfind(prefix, 0) != 0 ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    int sheet = 0;
    for (size_t i = prefix.size(); i < path.size() - suffix.size(); ++i) {
        if (path[i] < '0' || path[i] > '9' || sheet > sheetCount) return 0;
        sheet = sheet * 10 + (path[i] - '0');
    }
    return sheet >= 1 && sheet <= sheetCount ? sheet : 0;
}

bool PictureSheets::eachPicture(
    const std::vector<Cell>& cells,
    const std::function<void(const engine::Bitmap& square, int index)>& use) const {
    // The sheets in the order their pictures come, each decoded on a worker
    // thread while the one before is laid out, so that at most two decoded
    // sheets are held at once (a sheet is 4 MB; more read ahead would make a
    // level's start quicker and the memory's peak higher).
    std::vector<int> sheets;
    for (const Cell& cell : cells)
        if (sheets.empty() || sheets.back() != cell.first) sheets.push_back(cell.first);
#ifdef __EMSCRIPTEN__
    constexpr auto when = std::launch::deferred;  // no threads in the browser build
#else
    constexpr auto when = std::launch::async;
#endif
    constexpr size_t ReadAhead = 1;
    std::deque<std::future<std::optional<engine::Bitmap>>> reading;
    size_t nextToRead = 0;
    auto readMore = [&] {
        while (reading.size() < ReadAhead && nextToRead < sheets.size()) {
            const int sheet = sheets[nextToRead++];
            reading.push_back(std::async(when, [sheet] {
                return engine::loadPngBottomUp(engine::Resources::pathOf(pathOfSheet(sheet)));
            }));
        }
    };
    readMore();

    int readSheet = 0, side = 0;
    std::optional<engine::Bitmap> sheet;
    engine::Bitmap square;
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto [sheetNumber, cell] = cells[i];
        if (sheetNumber != readSheet) {
            readSheet = sheetNumber;
            sheet.reset();
            sheet = reading.front().get();
            reading.pop_front();
            readMore();
            if (!sheet) {
                engine::Log::error("picture sheet " + pathOfSheet(sheetNumber) +
                                   " could not be read");
            } else if (side == 0) {
                side = sheet->width() / SheetSide;
                square = engine::Bitmap(side, side);
            }
        }
        if (!sheet || side == 0 || sheet->width() != side * SheetSide ||
            sheet->height() != side * SheetSide)
            continue;
        glm::vec4 rect = engine::SheetCell::rect(cell);
        copySquare(*sheet, static_cast<int>(std::lround(rect.x * sheet->width())),
                   static_cast<int>(std::lround(rect.y * sheet->height())), square, 0, 0, side);
        use(square, static_cast<int>(i));
    }
    return side > 0;
}

void PictureSheets::holdCubePictures(const std::vector<Cell>& cells) {
    std::vector<Cell> wanted = distinct(cells, sheetCount);
    if (wanted.empty()) {
        if (layers.valid()) layers = engine::TextureArray();
        cubeCells.clear();
        return;
    }
    if (std::includes(cubeCells.begin(), cubeCells.end(), wanted.begin(), wanted.end())) return;

    // The old array goes first, so the two are never held together.
    layers = engine::TextureArray();
    cubeCells.clear();
    ++madeCount;
    // Each picture goes straight into its place, so that no whole page is
    // ever held in memory besides the array. One layer holds up to
    // MaxRowsPerLayer rows of eight, and has no more rows than it needs.
    const int count = static_cast<int>(wanted.size());
    const int rowsNeeded = (count + SheetSide - 1) / SheetSide;
    const int rows = std::min(rowsNeeded, MaxRowsPerLayer);
    const int pages = (rowsNeeded + rows - 1) / rows;
    cellsPerLayer = rows * SheetSide;
    bool ok = eachPicture(wanted, [&](const engine::Bitmap& square, int index) {
        const int side = square.width();
        if (!layers.valid())
            layers = engine::TextureArray::allocate({side * SheetSide, side * rows}, pages);
        const int slot = index % cellsPerLayer;
        layers.setSquare(index / cellsPerLayer,
                         {slot % SheetSide * side, (rows - 1 - slot / SheetSide) * side}, square);
    });
    // Pictures that could not be read are not asked for again every frame:
    // they are kept as held, drawn as plain tiles.
    cubeCells = std::move(wanted);
    if (!ok || !layers.valid()) {
        layers = engine::TextureArray();
        return;
    }
    layers.finish();
    malloc_trim(0);
}

PictureSheets::Cell PictureSheets::placeOf(Cell picture) const {
    auto found = std::lower_bound(cubeCells.begin(), cubeCells.end(), picture);
    if (found == cubeCells.end() || *found != picture) return {-1, 0};
    const int index = static_cast<int>(found - cubeCells.begin());
    return {index / cellsPerLayer, index % cellsPerLayer + 1};
}

glm::vec4 PictureSheets::rectInArray(int cell) const {
    const int rows = std::max(1, cellsPerLayer / SheetSide);
    const int k = cell - 1;
    const float u = static_cast<float>(k % SheetSide) / SheetSide;
    const float v = static_cast<float>(rows - 1 - k / SheetSide) / static_cast<float>(rows);
    return {u, v, u + 1.0f / SheetSide, v + 1.0f / static_cast<float>(rows)};
}

void PictureSheets::holdCells(const std::vector<Cell>& cells) {
    std::vector<Cell> wanted = distinct(cells, sheetCount);
    std::vector<Cell> all = atlasCells;
    all.insert(all.end(), wanted.begin(), wanted.end());
    all = distinct(std::move(all), sheetCount);
    if (all.size() == atlasCells.size()) return;

    // The cells in a grid about as wide as tall, all on one page.
    const int count = static_cast<int>(all.size());
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    engine::Bitmap page;
    bool ok = eachPicture(all, [&](const engine::Bitmap& square, int slot) {
        const int side = square.width();
        if (page.empty()) page = engine::Bitmap(columns * side, rows * side);
        copySquare(square, 0, 0, page, slot % columns * side, (rows - 1 - slot / columns) * side,
                   side);
    });
    // As for the cubes: cells that could not be read are not read again.
    atlasCells = std::move(all);
    if (!ok || page.empty()) {
        atlas = engine::Texture();
        return;
    }
    atlas = engine::Texture::fromBottomUp(page);
    atlasColumns = columns;
    atlasRows = rows;
    malloc_trim(0);
}

const engine::Texture* PictureSheets::cellTexture(int sheet, int cell, glm::vec4& uvRect) const {
    auto found = std::lower_bound(atlasCells.begin(), atlasCells.end(), Cell{sheet, cell});
    if (found == atlasCells.end() || *found != Cell{sheet, cell} || !atlas.valid()) return nullptr;
    const int slot = static_cast<int>(found - atlasCells.begin());
    const float column = static_cast<float>(slot % atlasColumns);
    const float rowFromBottom = static_cast<float>(atlasRows - 1 - slot / atlasColumns);
    const float w = 1.0f / static_cast<float>(atlasColumns),
                h = 1.0f / static_cast<float>(atlasRows);
    uvRect = {column * w, rowFromBottom * h, (column + 1) * w, (rowFromBottom + 1) * h};
    return &atlas;
}

}  // namespace game
