#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// With no display the game says so in one line and stops, instead of running
// unseen on SDL's offscreen driver.
TEST(NoDisplay, TheGameSaysSoInOneLineAndExitsWithAFailure) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "this machine has a display";
    const std::string binary = TRICUBE_BINARY_DIR "/tricube";
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary;
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / "tricube-no-display.sqlite";
    const std::string command = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 60 " +
                                binary + " --prefs '" + prefs.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), int(chunk.size()), pipe))
        output += chunk.data();
    const int status = pclose(pipe);
    std::filesystem::remove(prefs);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("tricube: no display to open the window on"), std::string::npos)
        << output;
}
