#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Keeps one game at a time on a player file: an exclusive lock on a small file
// beside it (the resolved path + ".lock") and on the player file itself (its
// device and inode, whatever name leads there), held for as long as this
// object lives. A path that is not a regular file is refused. Two games
// writing the same file lose each other's values, so a second start asks for
// the lock, is refused, and must leave the player file alone. The lock goes
// with the process, also when it is killed, so a stale lock file never blocks.
class PreferenceFileLock {
public:
    // The lock on the file beside path, or nothing with the reason in `error`
    // (another game holds it, or the lock file cannot be made).
    static std::unique_ptr<PreferenceFileLock> acquire(const std::filesystem::path& path,
                                                       std::string& error);
    static std::filesystem::path lockPathFor(const std::filesystem::path& path);

    ~PreferenceFileLock();
    PreferenceFileLock(const PreferenceFileLock&) = delete;
    PreferenceFileLock& operator=(const PreferenceFileLock&) = delete;

private:
    PreferenceFileLock(int besideDescriptor, int fileDescriptor)
        : besideDescriptor(besideDescriptor), fileDescriptor(fileDescriptor) {}
    int besideDescriptor;
    int fileDescriptor;
};

}  // namespace engine
