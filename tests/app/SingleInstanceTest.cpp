#include <gtest/gtest.h>

#include "app/Main.h"
#include "engine/prefs/PreferenceFileLock.h"
#include "engine/prefs/TempFolder.h"

using engine::PreferenceFileLock;
namespace fs = std::filesystem;

namespace {

int runTricube(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("tricube")};
    for (auto& a : args)
        argv.push_back(a.data());
    return game::runMain(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

// Two games on one player file lose each other's writes: the lock beside the
// file lets one in, refuses the next and lets it in again once released.
TEST(SingleInstance, ALockBesideThePlayerFileAdmitsOneGame) {
    TempFolder folder;
    fs::path prefs = folder / "prefs.sqlite";
    std::string error;
    auto first = PreferenceFileLock::acquire(prefs, error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(fs::exists(folder / "prefs.sqlite.lock"));
    EXPECT_FALSE(PreferenceFileLock::acquire(prefs, error));
    EXPECT_EQ(error, "another Tricube is already running on the player file \"" + prefs.string() +
                         "\"; close it first (the file was left untouched)");
    first.reset();
    EXPECT_TRUE(PreferenceFileLock::acquire(prefs, error));
}

// Another name for the same file (a symbolic or a hard link, in another
// folder) meets the same lock: the lock belongs to the file, not to its name.
TEST(SingleInstance, ALinkToThePlayerFileMeetsTheSameLock) {
    TempFolder folder;
    fs::path prefs = folder / "prefs.sqlite";
    std::string error;
    auto first = PreferenceFileLock::acquire(prefs, error);
    ASSERT_TRUE(first) << error;
    fs::create_directory(folder / "elsewhere");
    fs::create_symlink(prefs, folder / "elsewhere" / "symbolic.sqlite");
    fs::create_hard_link(prefs, folder / "elsewhere" / "hard.sqlite");
    for (const char* name : {"symbolic.sqlite", "hard.sqlite"}) {
        SCOPED_TRACE(name);
        error.clear();
        EXPECT_FALSE(PreferenceFileLock::acquire(folder / "elsewhere" / name, error));
        EXPECT_NE(error.find("another Tricube is already running"), std::string::npos) << error;
    }
}

// A second start says so and exits without opening, moving or writing the file.
TEST(SingleInstance, ASecondStartLeavesThePlayerFileAlone) {
    TempFolder folder;
    fs::path prefs = folder / "prefs.sqlite";
    writeBytes(prefs, "whatever the running game has written");
    writeBytes(folder / "script", "state\n");
    std::string error;
    auto running = PreferenceFileLock::acquire(prefs, error);
    ASSERT_TRUE(running);
    testing::internal::CaptureStderr();
    int code =
        runTricube({"sim", "--prefs", prefs.string(), "--script", (folder / "script").string()});
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 3);
    EXPECT_NE(said.find("another Tricube is already running"), std::string::npos) << said;
    EXPECT_EQ(readBytes(prefs), "whatever the running game has written");
    for (auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_TRUE(entry.path() == prefs || entry.path().filename() == "prefs.sqlite.lock" ||
                    entry.path().filename() == "script")
            << entry.path();
}
