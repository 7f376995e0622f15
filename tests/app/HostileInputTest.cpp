// What a hostile user can hand the game from outside: a folder or an endless
// device as the script or the layout, a link with bytes that are not UTF-8.
// Each ends at once with a clear answer, never a hang, an abort or a
// success.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/prefs/TempFolder.h"

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    int exit = -1;
    std::string out, err;
};

Outcome tricube(const TempFolder& folder, const std::string& arguments) {
    std::string command = "timeout 20 " TRICUBE_BINARY_DIR "/tricube " + arguments + " >'" +
                          (folder / "out.txt").string() + "' 2>'" + (folder / "err.txt").string() +
                          "'";
    int status = std::system(command.c_str());
    Outcome run;
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(folder / "out.txt");
    run.err = readAll(folder / "err.txt");
    return run;
}

TEST(HostileInput, AFolderOrAnEndlessDeviceIsRefusedAtOnce) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "some-folder");
    const std::string somewhere = (folder / "some-folder").string();
    struct Case {
        std::string arguments;
        int exit;
        std::string says;
    } cases[] = {
        {"sim --script '" + somewhere + "'", 2, "is not a regular file"},
        {"sim --script /dev/zero", 2, "is not a regular file"},
        {"layout /dev/zero --screenshot '" + (folder / "x.png").string() + "'", 1, "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Outcome run = tricube(folder, c.arguments);
        EXPECT_EQ(run.exit, c.exit) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// A campaign of "%ff" is one byte that is no UTF-8: the state still prints,
// with the byte replaced.
TEST(HostileInput, ALinkWithBytesThatAreNoUtf8StillGivesTheState) {
    TempFolder folder;
    std::ofstream(folder / "script.txt")
        << "open-url \"tricube://open?utm_campaign=%ff\"\nwait 1\nstate\n";
    Outcome run = tricube(folder, "sim --script '" + (folder / "script.txt").string() + "'");
    EXPECT_EQ(run.exit, 0) << run.err;
    auto state = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_TRUE(state.is_object()) << run.out;
}

}  // namespace
