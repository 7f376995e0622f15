#include "engine/res/BoundedFile.h"

#include <fstream>
#include <system_error>

namespace engine {

std::optional<std::string> readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error) {
    std::error_code code;
    auto status = std::filesystem::status(path, code);
    if (code || !std::filesystem::exists(status)) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path.string() + " is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // Read one byte past the cap: a file that grew after the check is caught too.
    std::string content(maxBytes + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > maxBytes) {
        error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return content;
}

}  // namespace engine
