#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Loads shipped resources by path relative to the resource folder
// ("data/level_config", "map/12", "layouts/pause.json"). The folder is
// TRICUBE_RESOURCES when set, else the build tree's resources/ next to the
// executable, else the source tree's resources/.
class Resources {
public:
    static std::filesystem::path root();
    static void setRoot(std::filesystem::path folder);

    // The whole file as bytes in a string; nothing when it does not exist.
    // Layouts, catalogues and settings are small: a text resource past this is refused.
    static constexpr std::size_t MaxTextBytes = 16 * 1024 * 1024;
    // The whole file; nothing when it is missing, not a regular file or too large.
    static std::optional<std::string> readText(std::string_view path);
    // The same for any file, wherever it lies: nothing when it is missing,
    // not a regular file or larger than MaxTextBytes.
    static std::optional<std::string> readFile(const std::filesystem::path& file);
    static std::filesystem::path pathOf(std::string_view path);
    static bool exists(std::string_view path);
};

}  // namespace engine
