#include "engine/res/Resources.h"

#include "engine/core/Log.h"
#include "engine/res/BoundedFile.h"

#include <unistd.h>
#include <cstdlib>

namespace engine {

namespace {

std::filesystem::path& overrideRoot() {
    static std::filesystem::path folder;
    return folder;
}

// Whether a file is there; a name the system cannot even look up (longer
// than a file name may be, say) is not.
bool present(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::filesystem::path executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::filesystem::path Resources::root() {
    if (!overrideRoot().empty()) return overrideRoot();
    if (const char* env = std::getenv("TRICUBE_RESOURCES"); env && *env) return env;
    auto beside = executableFolder() / "resources";
    if (present(beside / "data")) return beside;
    return std::filesystem::path(TRICUBE_SOURCE_DIR) / "resources";
}

void Resources::setRoot(std::filesystem::path folder) {
    overrideRoot() = std::move(folder);
}

std::filesystem::path Resources::pathOf(std::string_view path) {
    // Generated resources live in the build tree; hand-written ones in the source
    // tree. The build tree is searched first, then the source tree.
    auto generated = root() / std::filesystem::path(path);
    if (present(generated)) return generated;
    auto source = std::filesystem::path(TRICUBE_SOURCE_DIR) / "resources" / path;
    if (present(source)) return source;
    return generated;
}

bool Resources::exists(std::string_view path) {
    return present(pathOf(path));
}

std::optional<std::string> Resources::readText(std::string_view path) {
    return readFile(pathOf(path));
}

std::optional<std::string> Resources::readFile(const std::filesystem::path& file) {
    // A folder, a pipe or an endless file is refused, never read without end.
    std::string error;
    auto content = readBoundedFile(file, MaxTextBytes, error);
    // A missing file is the caller's to report; anything else is said here.
    if (!content && present(file)) Log::error("resource: " + error);
    return content;
}

}  // namespace engine
