/*
 * Runs the catalogue command inside the test process and compares its exit code and its printed
 * lines with what is expected: 0 for a sound catalogue, 1 for breaches, 2 for bad arguments. The
 * first tests read the shipped content and the build output; the others work on a scratch copy
 * made afresh for each test. There a test edits the JSON held in memory, calls save to put it on
 * disk, adds map files by hand if it needs them, and then runs the check. Messages are compared
 * word for word and in order, so rewording a message or reordering the checks in the tool breaks
 * these tests.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/CatalogueTool.h"

namespace fs = std::filesystem;

namespace {

const fs::path SourceRoot = TRICUBE_SOURCE_DIR;

// The exit code with the complete text of both streams, so that a test can stream err into a
// failed expectation.
struct ToolRun {
    int code;
    std::string out, err;
};

// The arguments go in without a program name. A leading "catalogue" may be there or not: the first
// test below uses both forms and expects the same output.
ToolRun runTool(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = game::runCatalogueCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// getline drops the newline and gives no extra entry for a final one, so "a\nb\n" becomes two
// entries and an empty text an empty list.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// A copy of the shipped catalogue in a scratch folder, to break in a test.
class CatalogueCopy : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique, so tests running side by side do
    // not touch each other's copy.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tricube_catalogue_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown, and process ids come round again, so an old folder
        // may still be there.
        fs::remove_all(folder);
        // The copies below create their own last folder but not its parent, so this one has to
        // exist first.
        fs::create_directories(folder);
        fs::copy(SourceRoot / "content", folder / "content", fs::copy_options::recursive);
        fs::copy(SourceRoot / "resources" / "map", folder / "map", fs::copy_options::recursive);
        levels = read("content/levels.json");
        sets = read("content/item_sets.json");
    }
    void TearDown() override { fs::remove_all(folder); }

    // A missing or malformed file makes parse throw, which fails the test in SetUp before it can
    // edit anything.
    nlohmann::json read(const std::string& name) {
        std::ifstream in(folder / name);
        return nlohmann::json::parse(in);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next check reads it. It creates no folders; the parent must exist already.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
    }
    // Rewrites both files, so a text put into either of them with write must come after this call
    // or it is lost.
    void save() {
        write("content/levels.json", levels.dump(2));
        write("content/item_sets.json", sets.dump(2));
    }
    ToolRun check() {
        return runTool({"check", "--content", (folder / "content").string(), "--maps",
                        (folder / "map").string()});
    }
    std::string levelsFile() const { return (folder / "content" / "levels.json").string(); }
    std::string setsFile() const { return (folder / "content" / "item_sets.json").string(); }

    fs::path folder;
    // Entries count from 0 and levels from 1, so levels[2] is the entry reported as "entry 2
    // (level 3)". Edits reach the disk through save.
    nlohmann::json levels, sets;
};

}  // namespace

TEST(CatalogueTool, ShippedCatalogueAndItsBuildOutputPass) {
    ToolRun plain = runTool({"check", "--content", (SourceRoot / "content").string()});
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    // The binary folder is joined to "/resources" as adjacent string literals, so the build has to
    // define it as a quoted literal.
    ToolRun built =
        runTool({"catalogue", "check", "--resources", fs::path(TRICUBE_BINARY_DIR "/resources")});
    EXPECT_EQ(built.code, 0) << built.err;
    EXPECT_EQ(built.out, plain.out);
}

TEST(CatalogueTool, BadArgumentsShowUsage) {
    // In turn: no command, an unknown command, a check without a folder, an option without its
    // value, and a decode without a file.
    for (auto args : std::vector<std::vector<std::string>>{
             {}, {"shuffle"}, {"check"}, {"encode", "--content"}, {"decode"}}) {
        ToolRun run = runTool(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find("usage: catalogue encode"), std::string::npos);
    }
}

TEST_F(CatalogueCopy, EncodeThenDecodeGivesTheSameCatalogue) {
    // SetUp makes no data folder, so this also counts on encode creating the one named by --out.
    ToolRun encoded = runTool({"encode", "--content", (folder / "content").string(), "--out",
                               (folder / "data").string()});
    ASSERT_EQ(encoded.code, 0) << encoded.err;
    // The stored file is not plain JSON.
    std::ifstream stored(folder / "data" / "level_config", std::ios::binary);
    std::string storedText((std::istreambuf_iterator<char>(stored)), {});
    // With exceptions switched off, parse returns a discarded value for bad input instead of
    // throwing.
    EXPECT_TRUE(nlohmann::json::parse(storedText, nullptr, false).is_discarded());

    ToolRun decoded = runTool({"decode", (folder / "data" / "level_config").string()});
    ASSERT_EQ(decoded.code, 0) << decoded.err;
    // Compared as parsed values, so indentation and key order may differ from the source file.
    EXPECT_EQ(nlohmann::json::parse(decoded.out), levels);
    decoded = runTool({"decode", (folder / "data" / "Item_sets").string()});
    EXPECT_EQ(nlohmann::json::parse(decoded.out), sets);

    // The enciphered copy checks against the same shapes.
    ToolRun checked = runTool({"check", "--resources", folder.string()});
    EXPECT_EQ(checked.code, 0) << checked.err;
}

TEST_F(CatalogueCopy, EveryBreachIsNamedWithItsFileAndEntry) {
    // Level 7 disappears, level 1 turns up twice.
    levels[6]["level"] = 1;
    // Both entries are well formed, so the breach is the unknown set "nuts" alone.
    levels[2]["itemset"] = "fruit_0.5|nuts_0.5";
    levels[3]["itemset"] = "fruit_half";
    // The axis letters must be lower case; the next edit has a good axis but lacks "_" and the
    // number.
    levels[4]["tighten"] = "Y_1";
    levels[5]["tighten"] = "xy";
    levels[8]["shapeId"] = "nowhere";
    levels[9]["shapeId"] = "4_x_3";
    levels[10]["shapeId"] = "odd";
    // The underscore also parts a set id from its share in an itemset, as in "fruit_0.5", hence
    // the ban on it in ids. The picture 1_1 already belongs to fruit, which gives this entry a
    // second breach.
    sets.push_back({{"id", "nut_s"}, {"types", "1_1"}});
    // Sheet 6 is past 5, cell 65 is past 64, and 2_1 comes twice: three breaches from one field.
    sets[2]["types"] = "2_1|6_1|1_65|2_1";
    save();
    write("map/odd", "0,0,0\n1,0,0,5_45\n2,0,0,0_3\n0,0,0\n  \nx,1,0\n");

    ToolRun run = check();
    EXPECT_EQ(run.code, 1);
    const std::string L = levelsFile(), S = setsFile();
    // The set added last.
    const std::string added = std::to_string(sets.size() - 1);
    // Sets come first, then levels by entry, then the map file, then the missing level: 5 + 7 + 4
    // + 1 = 17 breaches.
    EXPECT_EQ(
        lines(run.err),
        (std::vector<std::string>{
            S + ": entry 2 (set animal): picture \"6_1\" is not sheet_cell with sheet 1..5 and "
                "cell 1..64",
            S + ": entry 2 (set animal): picture \"1_65\" is not sheet_cell with sheet 1..5 and "
                "cell 1..64",
            S + ": entry 2 (set animal): picture 2_1 is listed twice",
            S + ": entry " + added + " (set nut_s): the set id must not contain \"_\"",
            S + ": entry " + added + " (set nut_s): picture 1_1 is also in set fruit",
            L + ": entry 2 (level 3): item set \"nuts\" does not exist in " + S,
            L + ": entry 3 (level 4): itemset \"fruit_half\" is not id_share entries joined by "
                "\"|\"",
            L + ": entry 4 (level 5): tighten \"Y_1\" is not \"0\" or x, y, z, xy, xz, yz, xyz "
                "with \"_\" and a whole number",
            L + ": entry 5 (level 6): tighten \"xy\" is not \"0\" or x, y, z, xy, xz, yz, xyz "
                "with \"_\" and a whole number",
            L + ": entry 6 (level 1): level 1 is already entry 0",
            L + ": entry 8 (level 9): shape map/nowhere does not exist",
            L + ": entry 9 (level 10): box \"4_x_3\" is not three positive whole numbers W_H_D",
            "map/odd: line 6: \"x\" is not a whole number",
            "map/odd: holds 4 cubes; the count must be a positive multiple of three",
            "map/odd: line 3: picture \"0_3\" is not sheet_cell with sheet 1..5 and cell 1..64",
            "map/odd: line 4: cell 0,0,0 is taken by an earlier line",
            L + ": level 7 is missing",
            "catalogue: 17 breaches found",
        }));
}

TEST_F(CatalogueCopy, TwentyLevelsAreTooFewAndLevelOneNeedsItsPictures) {
    // Leaves levels 1 to 20, exactly on the limit, which is still one too few.
    levels.erase(levels.begin() + 20, levels.end());
    levels[0]["shapeId"] = "plus";
    save();
    ToolRun run = check();
    EXPECT_EQ(run.code, 1);
    const std::string L = levelsFile();
    EXPECT_EQ(lines(run.err),
              (std::vector<std::string>{
                  L + ": holds 20 levels; it needs more than 20",
                  L + ": entry 0 (level 1): level 1 needs a picture on every line of map/plus, "
                      "each picture on a multiple of three cubes",
                  "catalogue: 2 breaches found"}));
}

TEST_F(CatalogueCopy, FieldsAndFilesOfTheWrongKindAreReported) {
    levels[0]["time"] = "fast";
    // The lower bound is exclusive: a rate of 0 is a number but is refused.
    levels[1]["rate"] = 0;
    save();
    ToolRun run = check();
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(lines(run.err), (std::vector<std::string>{
                                  levelsFile() + ": entry 0 (level 1): \"time\" must be a number",
                                  levelsFile() + ": entry 1 (level 2): \"rate\" must be above 0",
                                  "catalogue: 2 breaches found"}));

    // Valid JSON with an object at the top. It is written after save, which would have replaced
    // it, and just the first reported line is compared, since other breaches may follow from the
    // lost sets.
    write("content/item_sets.json", "{\"id\": \"fruit\"}");
    run = check();
    EXPECT_EQ(lines(run.err)[0], setsFile() + ": is not a JSON array");

    // A stored file that was not enciphered with the key does not decipher.
    ToolRun encoded = runTool({"encode", "--content", (SourceRoot / "content").string(), "--out",
                               (folder / "data").string()});
    ASSERT_EQ(encoded.code, 0) << encoded.err;
    // Replaces the enciphered file with readable JSON that even is an array. It is still put
    // through deciphering, so the report is the same as for a file of the wrong form.
    write("data/level_config", "[{\"level\": 1}]");
    ToolRun stored = runTool({"check", "--resources", folder.string()});
    EXPECT_EQ(stored.code, 1);
    EXPECT_EQ(lines(stored.err)[0],
              (folder / "data" / "level_config").string() + ": is not a JSON array");
}

// Catalogues the game could not play: sizes, numbers and paths past its limits.
TEST_F(CatalogueCopy, EntriesBeyondTheLimitsAreRefused) {
    // Multiplied out, these sides pass the 32-bit range: 3 * 2147483647 is already 6442450941. The
    // first side beyond 40 is reported and 46341 is not mentioned.
    levels[1]["shapeId"] = "3_2147483647_46341";
    levels[2]["shapeId"] = "5_3_2000";
    // Number parsers in C and C++ commonly accept "nan" and "inf". A nan fails every comparison,
    // so a plain test for a share above 1 would let it through.
    levels[3]["itemset"] = "animal_nan";
    levels[4]["itemset"] = "sweet_inf";
    levels[5]["time"] = 1e30;
    levels[6]["rate"] = 1e30;
    levels[7]["shapeId"] = "far";
    // Three cubes make one triple, while the itemset on the next line names three sets. Its shares
    // add up to 1, so the count of sets is what fails.
    levels[8]["shapeId"] = "3_1_1";
    levels[8]["itemset"] = "fruit_0.4|sweet_0.3|animal_0.3";
    // Seen from map/ this path leads to a file that does exist in the copy, so looking for the
    // file would not be enough to refuse it.
    levels[9]["shapeId"] = "../content/levels.json";
    // Joining an absolute path to a folder with std::filesystem drops the folder, so this id would
    // leave map/ altogether.
    levels[10]["shapeId"] = "/etc/passwd";
    levels[11]["tighten"] = "y_2147483647";
    levels[12]["shapeId"] = "6_6_3";     // the biggest sizes still pass
    // 4294967310 is 2^32 + 14, so cut to 32 bits it would pass for level 14. Refused as it stands,
    // it leaves level 14 without an entry, which is the second report.
    levels[13]["level"] = 4294967310LL;  // wrapped round to 14 (found by fuzzing)
    save();
    write("map/far", "0,0,0\n1,0,0\n2147483000,0,0\n0,1,0\n1,1,0\n2,1,0\n");

    ToolRun run = check();
    EXPECT_EQ(run.code, 1);
    const std::string L = levelsFile();
    EXPECT_EQ(lines(run.err),
              (std::vector<std::string>{
                  L + ": entry 1 (level 2): a box side of 2147483647 is beyond 40",
                  L + ": entry 2 (level 3): a box side of 2000 is beyond 40",
                  L + ": entry 3 (level 4): the share of item set \"animal\" must be a fraction "
                      "up to 1",
                  L + ": entry 4 (level 5): the share of item set \"sweet\" must be a fraction up "
                      "to 1",
                  L + ": entry 5 (level 6): \"time\" 1e+30 is beyond 100000 seconds",
                  L + ": entry 6 (level 7): \"rate\" 1e+30 is beyond 1 (one picture per triple)",
                  L + ": entry 7 (level 8): shape map/far line 3: coordinate 2147483000 is beyond "
                      "100 either way",
                  L + ": entry 8 (level 9): 3 item sets for 1 triples; each set needs a triple of "
                      "its own",
                  L + ": entry 9 (level 10): shape id \"../content/levels.json\" must name a file "
                      "in map/, not a path",
                  L + ": entry 10 (level 11): shape id \"/etc/passwd\" must name a file in map/, "
                      "not a path",
                  L + ": entry 11 (level 12): tighten \"y_2147483647\" moves beyond 100 cells",
                  L + ": entry 13: \"level\" 4294967310 is beyond 1000000",
                  L + ": level 14 is missing",
                  "catalogue: 13 breaches found",
              }));
}

// The biggest shapes the game is tested to pass: 600 cubes, coordinates to 100.
TEST_F(CatalogueCopy, TheBiggestPlayableSizesPass) {
    // 10 * 10 * 6 gives 600 cubes, with each side well under 40.
    levels[1]["shapeId"] = "10_10_6";
    std::string big;
    // x runs from -15 to 14 and y from 0 to 19, so the 30 * 20 cells are all different, and z sits
    // on the coordinate limit of 100.
    for (int i = 0; i < 600; ++i)
        big += std::to_string(i % 30 - 15) + "," + std::to_string(i / 30) + ",100\n";
    write("map/big", big);
    levels[2]["shapeId"] = "big";
    // Exactly the limit: the refusal starts beyond 100000 seconds.
    levels[3]["time"] = 100000;
    save();
    ToolRun run = check();
    EXPECT_EQ(run.code, 0) << run.err;
}
