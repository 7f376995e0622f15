#include "app/WindowPlacement.h"

#include <SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace game {

namespace {

// Smaller than this, or larger than any screen, is not a window someone chose.
constexpr int MinSide = 120;
constexpr int MaxSide = 16384;
constexpr int MaxPlace = 1 << 20;

}  // namespace

std::filesystem::path WindowPlacement::fileBeside(const std::filesystem::path& prefsFile) {
    return prefsFile.parent_path() / FileName;
}

std::optional<WindowPlacement> WindowPlacement::fromJson(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    // A whole number of the file, within lowest..highest, before it becomes an int.
    auto whole = [&j](const char* key, long long lowest, long long highest) -> std::optional<int> {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return std::nullopt;
        if (it->is_number_unsigned() && it->get<unsigned long long>() > 1ULL << 62)
            return std::nullopt;
        long long value = it->get<long long>();
        if (value < lowest || value > highest) return std::nullopt;
        return static_cast<int>(value);
    };
    auto width = whole("width", MinSide, MaxSide);
    auto height = whole("height", MinSide, MaxSide);
    if (!width || !height) return std::nullopt;
    WindowPlacement placement;
    placement.size = {*width, *height};
    // Desktops span a few screens; a place far beyond any is left to the system.
    auto x = whole("x", -MaxPlace, MaxPlace);
    auto y = whole("y", -MaxPlace, MaxPlace);
    if (x && y) placement.position = glm::ivec2(*x, *y);
    auto fullscreen = j.find("fullscreen");
    if (fullscreen != j.end() && fullscreen->is_boolean())
        placement.fullscreen = fullscreen->get<bool>();
    return placement;
}

std::string WindowPlacement::toJson() const {
    nlohmann::json j = {{"width", size.x}, {"height", size.y}, {"fullscreen", fullscreen}};
    if (position) {
        j["x"] = position->x;
        j["y"] = position->y;
    }
    return j.dump();
}

std::optional<WindowPlacement> WindowPlacement::load(const std::filesystem::path& file) {
    auto text = engine::Resources::readFile(file);
    if (!text) return std::nullopt;
    auto placement = fromJson(*text);
    if (!placement)
        engine::Log::warning("the window placement in " + file.string() + " is unreadable");
    return placement;
}

bool WindowPlacement::save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::trunc);
    out << toJson() << "\n";
    if (!out) engine::Log::warning("could not keep the window placement in " + file.string());
    return static_cast<bool>(out);
}

void WindowPlacement::follow(SDL_Window* window) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    glm::ivec2 where;
    SDL_GetWindowSize(window, &size.x, &size.y);
    SDL_GetWindowPosition(window, &where.x, &where.y);
    position = where;
}

void WindowPlacement::keepOnDisplays() {
    if (!position) return;
    // The window's middle must be on some display.
    SDL_Point middle{position->x + size.x / 2, position->y + size.y / 2};
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return;
    }
    position.reset();
}

}  // namespace game
