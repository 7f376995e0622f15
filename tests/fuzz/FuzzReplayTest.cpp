#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

struct FuzzInputs {
    const char* folder;
    fuzz::Target target;
};

const FuzzInputs Targets[] = {
    {"catalogue", fuzz::catalogue},    {"shape_text", fuzz::shapeText},
    {"time_stamps", fuzz::timeStamps}, {"layout", fuzz::layout},
    {"settings", fuzz::settings},      {"deep_link", fuzz::deepLink},
    {"http_body", fuzz::httpBody},     {"sim_script", fuzz::simScript},
    {"window_json", fuzz::windowJson}, {"stored_records", fuzz::storedRecords},
};

std::vector<fs::path> inputsOf(const std::string& folder) {
    std::vector<fs::path> files;
    for (const char* kind : {"corpus", "regressions"}) {
        fs::path dir = fs::path(TRICUBE_SOURCE_DIR) / "tests" / "fuzz" / kind / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

// Test names and messages show the folder.
void PrintTo(const FuzzInputs& inputs, std::ostream* out) {
    *out << inputs.folder;
}

class FuzzReplay : public ::testing::TestWithParam<FuzzInputs> {};

}  // namespace

// Every seed, and every input a fuzz run ever broke the game with, goes again
// through its target in the normal suite (and the sanitizer suite), so a fixed
// finding stays fixed without a fuzz build. A target aborts on a broken promise.
TEST_P(FuzzReplay, SeedsAndRegressionsRunClean) {
    const fs::path resources = engine::Resources::root();
    std::vector<fs::path> files = inputsOf(GetParam().folder);
    ASSERT_FALSE(files.empty()) << "no seeds for " << GetParam().folder;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(GetParam().target(bytes.data(), bytes.size()), 0) << file;
    }
    // The layout and settings targets point the resources elsewhere.
    engine::Resources::setRoot(resources);
    engine::Settings::reload();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(Targets),
                         [](const auto& info) { return std::string(info.param.folder); });
