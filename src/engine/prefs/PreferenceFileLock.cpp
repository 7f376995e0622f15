#include "engine/prefs/PreferenceFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& path) {
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// An exclusive flock on an open descriptor; false with the reason when refused.
bool lockDescriptor(int descriptor, const fs::path& playerFile, const fs::path& what,
                    std::string& error) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
    int reason = errno;
    error = reason == EWOULDBLOCK
                ? "another Tricube is already running on the player file " + quoted(playerFile) +
                      "; close it first (the file was left untouched)"
                : "cannot lock " + quoted(what) + ": " + std::strerror(reason);
    return false;
}

}  // namespace

fs::path PreferenceFileLock::lockPathFor(const fs::path& path) {
    // Named from the file the path leads to: a symlink to the player file
    // meets the same lock.
    std::error_code ignored;
    fs::path resolved = fs::weakly_canonical(path, ignored);
    if (resolved.empty()) resolved = path;
    return fs::path(resolved.string() + ".lock");
}

std::unique_ptr<PreferenceFileLock> PreferenceFileLock::acquire(const fs::path& path,
                                                                std::string& error) {
    // Only a regular file can hold the player's values; a pipe or a device
    // would block the start or swallow every write.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = "the player file " + quoted(path) + " is " + kindOf(info.st_mode) +
                ", not a regular file; give the path of a file";
        return nullptr;
    }
    fs::path lockPath = lockPathFor(path);
    std::error_code ignored;
    if (lockPath.has_parent_path()) fs::create_directories(lockPath.parent_path(), ignored);
    int besideDescriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (besideDescriptor < 0) {
        error = "cannot make the lock file " + quoted(lockPath) + ": " + std::strerror(errno);
        return nullptr;
    }
    // flock, not fcntl locks: it belongs to this descriptor, so a second lock
    // asked for in the same process is refused as another game's would be.
    if (!lockDescriptor(besideDescriptor, path, lockPath, error)) {
        ::close(besideDescriptor);
        return nullptr;
    }
    // The player file itself is locked too, so that a hard link (another name
    // for the same device and inode) meets the lock as well. SQLite's own
    // locks are fcntl locks, which flock never touches.
    int fileDescriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fileDescriptor < 0) {
        error = "cannot open the player file " + quoted(path) + ": " + std::strerror(errno);
        ::close(besideDescriptor);
        return nullptr;
    }
    if (::fstat(fileDescriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "the player file " + quoted(path) + " is not a regular file";
    } else if (lockDescriptor(fileDescriptor, path, path, error)) {
        return std::unique_ptr<PreferenceFileLock>(
            new PreferenceFileLock(besideDescriptor, fileDescriptor));
    }
    ::close(fileDescriptor);
    ::close(besideDescriptor);
    return nullptr;
}

PreferenceFileLock::~PreferenceFileLock() {
    ::close(fileDescriptor);
    ::close(besideDescriptor);
}

}  // namespace engine
