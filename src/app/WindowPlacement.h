#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>

struct SDL_Window;

namespace game {

// Where the game's window was when it last closed: its windowed size and
// position on the desktop, and whether it was full screen. It lives in a small
// file of its own in the player's data folder, beside the preference store
// and not among the game's values:
//   {"width": 540, "height": 960, "x": 100, "y": 80, "fullscreen": false}
struct WindowPlacement {
    static constexpr const char* FileName = "window.json";

    glm::ivec2 size{540, 960};
    std::optional<glm::ivec2> position;
    bool fullscreen = false;

    // The file beside a preference file.
    static std::filesystem::path fileBeside(const std::filesystem::path& prefsFile);
    // Nothing when the file is missing or does not hold a sensible placement.
    static std::optional<WindowPlacement> load(const std::filesystem::path& file);
    bool save(const std::filesystem::path& file) const;

    // Follows the window while it is a plain window (not full screen,
    // maximised or minimised), and notes whether it is full screen now.
    void follow(SDL_Window* window);
    // Forgets a position that no display shows any more (a screen unplugged).
    void keepOnDisplays();

    static std::optional<WindowPlacement> fromJson(const std::string& text);
    std::string toJson() const;
};

}  // namespace game
