#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads a whole file that must be a regular file of at most maxBytes: a
// folder, a pipe, a device or an endless file is refused at once instead of
// blocking or filling memory. Nothing, with the reason in error, when refused.
std::optional<std::string> readBoundedFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

}  // namespace engine
