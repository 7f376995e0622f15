#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "art/Silhouette.h"
#include "engine/render/Png.h"

// Makes shapes out of the pictures of the sheets: a picture's outline,
// cropped to its opaque part and laid on a grid of whole cubes, extruded a
// few cubes deep. Each line of the list names one shape:
//   NAME SHEET CELL COLUMNS DEPTH     ("silhouette_apple 1 1 12 3")
// ('#' starts a comment). The shapes are written to OUT_DIR/NAME, one cube a
// line; they are committed, so the build does not run this tool.
//   make_silhouettes SHEETS_DIR LIST OUT_DIR
namespace {

// Pieces of an outline smaller than this many cells are specks, not shape.
constexpr int LeastPiece = 3;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_silhouettes SHEETS_DIR LIST OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path sheets = argv[1], out = argv[3];
    std::ifstream list(argv[2]);
    if (!list) {
        std::cerr << "make_silhouettes: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::map<int, engine::Bitmap> images;
    int made = 0;
    for (std::string line; std::getline(list, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        std::string name;
        int sheet = 0, cell = 0, columns = 0, depth = 0;
        if (!(fields >> name)) continue;
        if (!(fields >> sheet >> cell >> columns >> depth) || cell < 1 ||
            cell > art::SheetCells * art::SheetCells || columns < 2 || depth < 1) {
            std::cerr << "make_silhouettes: bad line: " << line << "\n";
            return 1;
        }
        if (!images.count(sheet)) {
            auto image = engine::loadPng(sheets / ("sheet" + std::to_string(sheet) + ".png"));
            if (!image) {
                std::cerr << "make_silhouettes: cannot read sheet " << sheet << "\n";
                return 1;
            }
            images[sheet] = std::move(*image);
        }
        art::Mask mask = art::withoutSpecks(
            art::outline(images[sheet], art::cellRegion(cell), columns), LeastPiece);
        std::string text = art::extrude(mask, depth);
        std::ofstream file(out / name, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file) {
            std::cerr << "make_silhouettes: cannot write " << (out / name).string() << "\n";
            return 1;
        }
        int cubes = 0;
        for (char c : text)
            cubes += c == '\n';
        std::cout << name << ": " << cubes << " cubes, " << mask.columns << " x " << mask.rows
                  << " x " << depth << "\n";
        ++made;
    }
    std::cout << "make_silhouettes: " << made << " shapes\n";
    return 0;
}
