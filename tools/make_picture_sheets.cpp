// Builds the cube picture sheets and the interface icon atlas from Noto Color
// Emoji at build time:
//   make_picture_sheets FONT PICTURES_LIST ICONS_LIST OUT_DIR
// writes sheet1.png ... sheetN.png, pictures.json (each cell's name and main
// colour), icons.png and icons.json into
// OUT_DIR. Every sheet is 8 x 8 cells of 128 px, cell 1 at the top-left, row by
// row; each picture sits in the middle 108 px of its cell so that neighbours do
// not bleed into each other at low mip levels. A picture the font lacks stops
// the build, so the lists always name real glyphs. An icon listed as "drawn"
// instead of a code point is painted in code (art/DrawnIcons.h).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/DrawnIcons.h"
#include "art/Image.h"

namespace {

constexpr int Columns = 8;
constexpr int CellSize = 128;
constexpr int PictureSize = 108;
constexpr int SheetSize = Columns * CellSize;
constexpr int CellsPerSheet = Columns * Columns;

struct Picture {
    char32_t codepoint = 0;  // 0: drawn in code
    std::string name;
};

struct Sheet {
    std::string theme;
    std::vector<Picture> pictures;
};

std::string codepointText(char32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(cp));
    return text;
}

char32_t parseCodepoint(const std::string& hex, const std::string& where) {
    std::size_t used = 0;
    unsigned long value = 0;
    try {
        value = std::stoul(hex, &used, 16);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != hex.size() || value == 0 || value > 0x10FFFF)
        throw std::runtime_error(where + ": not a code point: " + hex);
    return char32_t(value);
}

// Lines of a list file without comments and blank lines, with their numbers.
std::vector<std::pair<int, std::string>> readLines(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open " + file);
    std::vector<std::pair<int, std::string>> lines;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        lines.emplace_back(number, line.substr(first));
    }
    return lines;
}

// "sheet N theme" opens a sheet; every other line is "CODEPOINT name".
std::vector<Sheet> readPictureList(const std::string& file) {
    std::vector<Sheet> sheets;
    for (const auto& [number, line] : readLines(file)) {
        std::string where = file + ":" + std::to_string(number);
        std::istringstream words(line);
        std::string head;
        words >> head;
        std::string rest;
        std::getline(words >> std::ws, rest);
        if (head == "sheet") {
            std::istringstream sheetWords(rest);
            int index = 0;
            sheetWords >> index;
            if (index != int(sheets.size()) + 1)
                throw std::runtime_error(where + ": sheets must be numbered 1, 2, 3 ...");
            Sheet sheet;
            std::getline(sheetWords >> std::ws, sheet.theme);
            sheets.push_back(sheet);
            continue;
        }
        if (sheets.empty()) throw std::runtime_error(where + ": picture before any sheet");
        if (rest.empty()) throw std::runtime_error(where + ": picture without a name");
        sheets.back().pictures.push_back({parseCodepoint(head, where), rest});
    }
    if (sheets.empty()) throw std::runtime_error(file + ": no sheets");
    std::set<char32_t> seen;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        if (sheets[s].pictures.size() != CellsPerSheet)
            throw std::runtime_error(file + ": sheet " + std::to_string(s + 1) + " has " +
                                     std::to_string(sheets[s].pictures.size()) +
                                     " pictures, it needs 64");
        for (const auto& picture : sheets[s].pictures)
            if (!seen.insert(picture.codepoint).second)
                throw std::runtime_error(file + ": " + codepointText(picture.codepoint) +
                                         " appears twice");
    }
    return sheets;
}

// One icon a line: "name CODEPOINT" or "name drawn"; cells follow the order of the lines.
std::vector<Picture> readIconList(const std::string& file) {
    std::vector<Picture> icons;
    std::set<std::string> names;
    for (const auto& [number, line] : readLines(file)) {
        std::string where = file + ":" + std::to_string(number);
        std::istringstream words(line);
        std::string name, hex;
        if (!(words >> name >> hex))
            throw std::runtime_error(where + ": expected name and code point");
        if (!names.insert(name).second) throw std::runtime_error(where + ": " + name + " twice");
        icons.push_back({hex == "drawn" ? 0 : parseCodepoint(hex, where), name});
    }
    if (icons.empty() || icons.size() > CellsPerSheet)
        throw std::runtime_error(file + ": needs 1 to 64 icons");
    return icons;
}

// The colour emoji face at its one bitmap strike.
class EmojiFont {
public:
    explicit EmojiFont(const std::string& file) {
        if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType does not start");
        if (FT_New_Face(library, file.c_str(), 0, &face))
            throw std::runtime_error("cannot open font " + file);
        if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0))
            throw std::runtime_error(file + " has no bitmap strike");
    }
    ~EmojiFont() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // Draws the glyph of cp, cropped to its ink and scaled by its larger side to
    // PictureSize, centred in the cell whose top-left corner is (left, top).
    void drawInto(art::Image& sheet, int left, int top, const Picture& picture) {
        std::string what = codepointText(picture.codepoint) + " (" + picture.name + ")";
        FT_UInt index = FT_Get_Char_Index(face, picture.codepoint);
        if (index == 0) throw std::runtime_error("the emoji font has no glyph for " + what);
        if (FT_Load_Glyph(face, index, FT_LOAD_COLOR))
            throw std::runtime_error("cannot load the glyph of " + what);
        if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL))
            throw std::runtime_error("cannot render the glyph of " + what);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
            throw std::runtime_error("the glyph of " + what + " is not a colour bitmap");

        // The bitmap is premultiplied BGRA; keep it premultiplied RGBA in floats.
        int w = int(bitmap.width), h = int(bitmap.rows);
        std::vector<float> source(std::size_t(w) * h * 4);
        int minX = w, minY = h, maxX = -1, maxY = -1;
        for (int y = 0; y < h; ++y) {
            const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
            for (int x = 0; x < w; ++x) {
                float* p = &source[(std::size_t(y) * w + x) * 4];
                p[0] = row[x * 4 + 2] / 255.0f;
                p[1] = row[x * 4 + 1] / 255.0f;
                p[2] = row[x * 4 + 0] / 255.0f;
                p[3] = row[x * 4 + 3] / 255.0f;
                if (row[x * 4 + 3] > 8) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
            }
        }
        if (maxX < 0) throw std::runtime_error("the glyph of " + what + " is empty");

        // Scale the ink box by its larger side, then centre it.
        int inkW = maxX - minX + 1, inkH = maxY - minY + 1;
        float scale = float(PictureSize) / float(std::max(inkW, inkH));
        int outW = std::max(1, int(std::lround(inkW * scale)));
        int outH = std::max(1, int(std::lround(inkH * scale)));
        int offsetX = left + (CellSize - outW) / 2;
        int offsetY = top + (CellSize - outH) / 2;
        resample(source, w, minX, minY, inkW, inkH, sheet, offsetX, offsetY, outW, outH);
    }

private:
    // Box filter: each output pixel averages the source area it covers, weighting
    // partly covered source pixels by their overlap.
    static void resample(const std::vector<float>& source, int sourceWidth, int x0, int y0, int w,
                         int h, art::Image& out, int outX, int outY, int outW, int outH) {
        float stepX = float(w) / outW, stepY = float(h) / outH;
        for (int j = 0; j < outH; ++j) {
            float sy0 = j * stepY, sy1 = sy0 + stepY;
            for (int i = 0; i < outW; ++i) {
                float sx0 = i * stepX, sx1 = sx0 + stepX;
                float sum[4] = {0, 0, 0, 0};
                float weight = 0;
                for (int sy = int(sy0); sy < int(std::ceil(sy1)) && sy < h; ++sy) {
                    float wy = std::min(sy1, sy + 1.0f) - std::max(sy0, float(sy));
                    for (int sx = int(sx0); sx < int(std::ceil(sx1)) && sx < w; ++sx) {
                        float wx = std::min(sx1, sx + 1.0f) - std::max(sx0, float(sx));
                        const float* p =
                            &source[(std::size_t(y0 + sy) * sourceWidth + x0 + sx) * 4];
                        for (int c = 0; c < 4; ++c)
                            sum[c] += p[c] * wx * wy;
                        weight += wx * wy;
                    }
                }
                float* dst = out.at(outX + i, outY + j);
                for (int c = 0; c < 4; ++c)
                    dst[c] = weight > 0 ? sum[c] / weight : 0.0f;
            }
        }
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

art::Image drawAtlas(EmojiFont& font, const std::vector<Picture>& pictures) {
    art::Image atlas(SheetSize, SheetSize);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        int column = int(i) % Columns, row = int(i) / Columns;
        if (pictures[i].codepoint != 0)
            font.drawInto(atlas, column * CellSize, row * CellSize, pictures[i]);
        else if (!art::drawIcon(pictures[i].name, atlas, column * CellSize, row * CellSize))
            throw std::runtime_error("no drawing for the icon " + pictures[i].name);
    }
    return atlas;
}

// The colour a picture reads as: its opaque pixels averaged, the vivid ones
// counting most, so a red apple with a green leaf reads red; "#RRGGBB".
std::string mainColour(const art::Image& atlas, int column, int row) {
    double sum[3] = {0, 0, 0}, weight = 0;
    for (int y = row * CellSize; y < (row + 1) * CellSize; ++y)
        for (int x = column * CellSize; x < (column + 1) * CellSize; ++x) {
            const float* p = atlas.at(x, y);  // premultiplied
            float a = p[3];
            if (a < 0.5f) continue;
            float r = p[0] / a, g = p[1] / a, b = p[2] / a;
            float high = std::max({r, g, b}), low = std::min({r, g, b});
            double chroma = high - low;
            double w = a * (0.002 + chroma * chroma * chroma);
            sum[0] += r * w, sum[1] += g * w, sum[2] += b * w, weight += w;
        }
    double rgb[3] = {1, 1, 1};
    if (weight > 0)
        for (int c = 0; c < 3; ++c)
            rgb[c] = sum[c] / weight;
    // Sparks glow: the colour is brightened and, unless the picture is grey,
    // made vivid, keeping its hue.
    double high = std::max({rgb[0], rgb[1], rgb[2]}), low = std::min({rgb[0], rgb[1], rgb[2]});
    if (high > 0) {
        double saturation = (high - low) / high;
        double wanted = saturation > 0.12 ? std::max(saturation, 0.65) : saturation;
        double value = std::max(high, 0.9);
        for (double& c : rgb) {
            double share = high > low ? (c - low) / (high - low) : 1.0;
            c = value * (1 - wanted + wanted * share);
        }
    }
    int channel[3];
    for (int c = 0; c < 3; ++c)
        channel[c] = std::clamp(int(rgb[c] * 255 + 0.5), 0, 255);
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel[0], channel[1], channel[2]);
    return text;
}

void save(const art::Image& image, const std::filesystem::path& file) {
    if (!image.writePng(file)) throw std::runtime_error("cannot write " + file.string());
}

void saveJson(const nlohmann::json& json, const std::filesystem::path& file) {
    std::ofstream out(file);
    out << json.dump(2) << "\n";
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: make_picture_sheets FONT PICTURES_LIST ICONS_LIST OUT_DIR\n";
        return 2;
    }
    try {
        EmojiFont font(argv[1]);
        auto sheets = readPictureList(argv[2]);
        auto icons = readIconList(argv[3]);
        std::filesystem::path out = argv[4];
        std::filesystem::create_directories(out);

        // Picture sheets and their index: sheet number -> cells.
        nlohmann::json index = nlohmann::json::object();
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            std::string number = std::to_string(s + 1);
            art::Image atlas = drawAtlas(font, sheets[s].pictures);
            save(atlas, out / ("sheet" + number + ".png"));
            nlohmann::json cells = nlohmann::json::array();
            for (std::size_t i = 0; i < sheets[s].pictures.size(); ++i) {
                const auto& picture = sheets[s].pictures[i];
                cells.push_back(
                    {{"cell", i + 1},
                     {"codepoint", codepointText(picture.codepoint)},
                     {"name", picture.name},
                     {"colour", mainColour(atlas, int(i) % Columns, int(i) / Columns)}});
            }
            index[number] = cells;
        }
        saveJson(index, out / "pictures.json");

        // Interface icons: name -> cell.
        save(drawAtlas(font, icons), out / "icons.png");
        nlohmann::json iconCells = nlohmann::json::object();
        for (std::size_t i = 0; i < icons.size(); ++i)
            iconCells[icons[i].name] = i + 1;
        saveJson(iconCells, out / "icons.json");
    } catch (const std::exception& error) {
        std::cerr << "make_picture_sheets: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
