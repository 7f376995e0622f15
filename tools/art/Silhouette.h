#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Bitmap.h"

// A picture's outline on a coarse grid, for the shapes made from pictures
// (the outline extruded a few cubes deep) and for telling pictures apart by
// their outline alone.
namespace art {

// Picture sheets hold 8 x 8 cells of 128 pixels, cell 1 at the top-left.
constexpr int SheetCells = 8;
constexpr int CellPixels = 128;
// A pixel belongs to the picture when it is at least half opaque.
constexpr int OpaqueAlpha = 128;

// Which grid cells a picture fills; row 0 is the top.
struct Mask {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> filled;

    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < columns && y < rows && filled[y * columns + x] != 0;
    }
    int count() const { return static_cast<int>(std::count(filled.begin(), filled.end(), 1)); }
};

// A rectangle of pixels.
struct Region {
    int left = 0, top = 0, width = 0, height = 0;
};

inline Region cellRegion(int cell) {
    int k = cell - 1;
    return {(k % SheetCells) * CellPixels, (k / SheetCells) * CellPixels, CellPixels, CellPixels};
}

// The smallest rectangle inside the region holding every opaque pixel (empty
// when there is none).
inline Region opaqueBounds(const engine::Bitmap& image, Region region) {
    int x0 = region.left + region.width, y0 = region.top + region.height, x1 = -1, y1 = -1;
    for (int y = region.top; y < region.top + region.height; ++y)
        for (int x = region.left; x < region.left + region.width; ++x)
            if (image.at(x, y).a >= OpaqueAlpha) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {region.left, region.top, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Lays a grid over the region: a grid cell is filled when at least `share` of
// its pixels are opaque.
inline Mask sample(const engine::Bitmap& image, Region region, int columns, int rows,
                   double share = 0.5) {
    Mask mask{columns, rows, std::vector<std::uint8_t>(std::size_t(columns) * rows, 0)};
    for (int gy = 0; gy < rows; ++gy)
        for (int gx = 0; gx < columns; ++gx) {
            int x0 = region.left + gx * region.width / columns;
            int x1 = region.left + (gx + 1) * region.width / columns;
            int y0 = region.top + gy * region.height / rows;
            int y1 = region.top + (gy + 1) * region.height / rows;
            int opaque = 0, all = 0;
            for (int y = y0; y < std::max(y1, y0 + 1); ++y)
                for (int x = x0; x < std::max(x1, x0 + 1); ++x) {
                    ++all;
                    if (image.at(x, y).a >= OpaqueAlpha) ++opaque;
                }
            mask.filled[gy * columns + gx] = opaque >= share * all ? 1 : 0;
        }
    return mask;
}

// The outline of a picture, cropped to its opaque part, `columns` wide and as
// many rows as keep its proportions.
inline Mask outline(const engine::Bitmap& image, Region region, int columns) {
    Region bounds = opaqueBounds(image, region);
    if (bounds.width == 0) return {columns, 0, {}};
    int rows = std::max(1, static_cast<int>(std::lround(static_cast<double>(columns) *
                                                        bounds.height / bounds.width)));
    return sample(image, bounds, columns, rows);
}

// The outline fitted into a square of `size` cells, keeping proportions and
// centred: two pictures compare on it whatever their size in the cell.
inline Mask squareOutline(const engine::Bitmap& image, Region region, int size) {
    Region bounds = opaqueBounds(image, region);
    Mask mask{size, size, std::vector<std::uint8_t>(std::size_t(size) * size, 0)};
    if (bounds.width == 0) return mask;
    int side = std::max(bounds.width, bounds.height);
    Region square{bounds.left - (side - bounds.width) / 2, bounds.top - (side - bounds.height) / 2,
                  side, side};
    for (int gy = 0; gy < size; ++gy)
        for (int gx = 0; gx < size; ++gx) {
            int opaque = 0, all = 0;
            for (int y = square.top + gy * side / size; y < square.top + (gy + 1) * side / size;
                 ++y)
                for (int x = square.left + gx * side / size;
                     x < square.left + (gx + 1) * side / size; ++x) {
                    ++all;
                    bool inside = x >= bounds.left && y >= bounds.top &&
                                  x < bounds.left + bounds.width && y < bounds.top + bounds.height;
                    if (inside && image.at(x, y).a >= OpaqueAlpha) ++opaque;
                }
            mask.filled[gy * size + gx] = all > 0 && 2 * opaque >= all ? 1 : 0;
        }
    return mask;
}

// How much two outlines of one grid size agree: filled in both over filled
// in either (1 the same outline, 0 nothing shared).
inline double overlap(const Mask& a, const Mask& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.filled.size() && i < b.filled.size(); ++i) {
        both += a.filled[i] && b.filled[i];
        either += a.filled[i] || b.filled[i];
    }
    return either ? static_cast<double>(both) / either : 1.0;
}

// A picture as the eye takes it in at a glance, colour left out: on a grid
// of size x size cells over its square around the opaque part, how much of
// each cell it covers and how light it is there (0 to 1 each).
struct Glance {
    int size = 0;
    std::vector<float> cover;
    std::vector<float> light;
};

inline Glance glanceOf(const engine::Bitmap& image, Region region, int size) {
    Region bounds = opaqueBounds(image, region);
    Glance glance{size, std::vector<float>(std::size_t(size) * size, 0),
                  std::vector<float>(std::size_t(size) * size, 0)};
    if (bounds.width == 0) return glance;
    int side = std::max(bounds.width, bounds.height);
    int left = bounds.left - (side - bounds.width) / 2,
        top = bounds.top - (side - bounds.height) / 2;
    for (int gy = 0; gy < size; ++gy)
        for (int gx = 0; gx < size; ++gx) {
            double alpha = 0, light = 0;
            int all = 0;
            for (int y = top + gy * side / size; y < top + (gy + 1) * side / size; ++y)
                for (int x = left + gx * side / size; x < left + (gx + 1) * side / size; ++x) {
                    ++all;
                    if (x < region.left || y < region.top || x >= region.left + region.width ||
                        y >= region.top + region.height)
                        continue;
                    glm::u8vec4 p = image.at(x, y);
                    double a = p.a / 255.0;
                    alpha += a;
                    light += a * (0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b) / 255.0;
                }
            int i = gy * size + gx;
            glance.cover[i] = all ? static_cast<float>(alpha / all) : 0;
            glance.light[i] = alpha > 0 ? static_cast<float>(light / alpha) : 0;
        }
    return glance;
}

// How alike two glances are (1 the same): their covers, and their lightness
// where both cover, compared cell by cell.
inline double alike(const Glance& a, const Glance& b) {
    double coverDiff = 0, lightDiff = 0, shared = 0;
    for (std::size_t i = 0; i < a.cover.size() && i < b.cover.size(); ++i) {
        coverDiff += std::abs(a.cover[i] - b.cover[i]);
        double both = std::min(a.cover[i], b.cover[i]);
        lightDiff += both * std::abs(a.light[i] - b.light[i]);
        shared += both;
    }
    double cells = static_cast<double>(a.cover.size());
    return 1.0 - coverDiff / cells * 2.0 - (shared > 0 ? lightDiff / shared : 0.0);
}

// Drops filled pieces smaller than minCells (4-connected): stray specks of
// an outline make no part of a shape.
inline Mask withoutSpecks(Mask mask, int minCells) {
    std::vector<int> piece(mask.filled.size(), -1);
    for (int start = 0; start < static_cast<int>(mask.filled.size()); ++start) {
        if (!mask.filled[start] || piece[start] >= 0) continue;
        std::vector<int> cells{start}, stack{start};
        piece[start] = start;
        while (!stack.empty()) {
            int c = stack.back();
            stack.pop_back();
            int x = c % mask.columns, y = c / mask.columns;
            const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
            for (int i = 0; i < 4; ++i) {
                if (!mask.at(nx[i], ny[i])) continue;
                int n = ny[i] * mask.columns + nx[i];
                if (piece[n] >= 0) continue;
                piece[n] = start;
                cells.push_back(n);
                stack.push_back(n);
            }
        }
        if (static_cast<int>(cells.size()) < minCells)
            for (int c : cells)
                mask.filled[c] = 0;
    }
    return mask;
}

// The shape text of an outline extruded `depth` cubes deep: one "x,y,z" line
// a cube, x the column, y up from the bottom row, z from the front. When the
// count is no multiple of three the last cubes of the back layer go (from the
// top row down), so the shape takes whole triples.
inline std::string extrude(const Mask& mask, int depth) {
    std::vector<std::pair<int, int>> cells;
    for (int y = mask.rows - 1; y >= 0; --y)
        for (int x = 0; x < mask.columns; ++x)
            if (mask.at(x, y)) cells.emplace_back(x, mask.rows - 1 - y);
    int total = static_cast<int>(cells.size()) * depth;
    int dropped = total % 3;
    std::ostringstream text;
    for (int z = 0; z < depth; ++z)
        for (std::size_t i = 0; i < cells.size(); ++i) {
            bool lastOfBack = z == depth - 1 && static_cast<int>(cells.size() - i) <= dropped;
            if (lastOfBack) continue;
            text << cells[i].first << "," << cells[i].second << "," << z << "\n";
        }
    return text.str();
}

}  // namespace art
