#include "engine/prefs/PreferenceFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path PreferenceFileLock::lockPathFor(const fs::path& path) {
    return fs::path(path.string() + ".lock");
}

std::unique_ptr<PreferenceFileLock> PreferenceFileLock::acquire(const fs::path& path,
                                                                std::string& error) {
    fs::path lockPath = lockPathFor(path);
    std::error_code ignored;
    if (lockPath.has_parent_path()) fs::create_directories(lockPath.parent_path(), ignored);
    int descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = "cannot make the lock file \"" + lockPath.string() + "\": " + std::strerror(errno);
        return nullptr;
    }
    // flock, not fcntl locks: it belongs to this descriptor, so a second lock
    // asked for in the same process is refused as another game's would be.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        int reason = errno;
        ::close(descriptor);
        error = reason == EWOULDBLOCK
                    ? "another Tricube is already running on the player file \"" + path.string() +
                          "\"; close it first (the file was left untouched)"
                    : "cannot lock \"" + lockPath.string() + "\": " + std::strerror(reason);
        return nullptr;
    }
    return std::unique_ptr<PreferenceFileLock>(new PreferenceFileLock(descriptor));
}

PreferenceFileLock::~PreferenceFileLock() {
    ::close(descriptor);
}

}  // namespace engine
