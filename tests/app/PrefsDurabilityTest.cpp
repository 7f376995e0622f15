#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/PrefsDump.h"
#include "app/SimPlayer.h"
#include "app/Simulator.h"
#include "data/ApplicationModel.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempFolder.h"

using game::ApplicationModel;
using game::CommandLine;
using game::Simulator;

namespace {

constexpr const char* StartClock = "2026-06-01 12:00:00";

// The game's store with a journal of every write: a "begin" line with the
// key, kind and new value before the store is asked, and "done" once it has
// returned. Each line is one write(2) to the descriptor, so whatever was
// journaled is the kernel's and outlives the process being killed.
class JournalingStore : public engine::PreferenceStore {
public:
    JournalingStore(std::unique_ptr<engine::PreferenceStore> inner, int journal)
        : inner(std::move(inner)), journal(journal) {}

    std::int64_t getInt(std::string_view key, std::int64_t defaultValue) const override {
        return inner->getInt(key, defaultValue);
    }
    float getFloat(std::string_view key, float defaultValue) const override {
        return inner->getFloat(key, defaultValue);
    }
    std::string getString(std::string_view key, std::string_view defaultValue) const override {
        return inner->getString(key, defaultValue);
    }
    bool hasKey(std::string_view key) const override { return inner->hasKey(key); }
    void save() override { inner->save(); }

    // One "begin" line, then one line per write of the commit, then "done"
    // once the store has returned.
    bool commit(const engine::PreferenceWrites& writes) override {
        emit("begin\n");
        for (const engine::PreferenceWrite& write : writes) {
            if (auto* number = std::get_if<std::int64_t>(&write.value))
                op("set", write.key, "int " + std::to_string(*number));
            else if (auto* real = std::get_if<float>(&write.value))
                op("set", write.key, "float " + PrefsDump::floatText(*real));
            else if (auto* text = std::get_if<std::string>(&write.value))
                op("set", write.key, "string " + *text);
            else
                op("del", write.key, "");
        }
        bool stored = inner->commit(writes);
        done();
        return stored;
    }
    void deleteAll() override {
        emit("begin\n");
        op("clear", "", "");
        inner->deleteAll();
        done();
    }

private:
    void op(const char* name, std::string_view key, const std::string& row) {
        emit(std::string(name) + "\t" + std::string(key) + "\t" + row + "\n");
    }
    void done() { emit("done\n"); }
    void emit(const std::string& line) {
        if (::write(journal, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            std::_Exit(3);
    }

    std::unique_ptr<engine::PreferenceStore> inner;
    int journal;
};

// The child: the whole game on the prefs file with its store journaled,
// played the way a restless player would until it is killed: taps that make
// triples, careful and random taps, hints, undos, next level, revive
// declined, try again, and now and then a value written straight through the
// player state (coins, lives, boosters, tutorial flags, piggy bank).
[[noreturn]] void playUntilKilled(const std::filesystem::path& prefs, int journal, unsigned seed) {
    engine::Log::setEchoEnabled(false);
    CommandLine cl;
    cl.mode = CommandLine::Mode::Sim;
    cl.prefsFile = prefs.string();
    cl.seed = seed;
    cl.clock = StartClock;
    game::GameOptions options = Simulator::options(cl);
    options.wrapPrefs = [journal](std::unique_ptr<engine::PreferenceStore> store) {
        return std::make_unique<JournalingStore>(std::move(store), journal);
    };
    std::ostringstream out, err;
    Simulator sim(cl, options, out, err);
    std::mt19937 random(seed);
    SimPlayer::run(sim, "ads unready\nwait 3");
    ApplicationModel::setTutor1Finished(true);
    ApplicationModel::setTutor2Finished(true);
    if (ApplicationModel::CurrLevel() < 10) ApplicationModel::setCurrLevel(10);
    SimPlayer::run(sim, "level " + std::to_string(ApplicationModel::CurrLevel()) + "\nwait 2.5");

    int endedFor = 0;
    for (int step = 0; step < 20000; ++step) {
        nlohmann::json state = sim.state();
        bool ended = state["flags"]["success"].get<bool>() ||
                     state["flags"]["gameOver"].get<bool>() || state["cubes"].empty();
        if (ended) {
            // Leave through the screen's own button; when none answers, start anew.
            std::string next;
            for (const char* wanted : {"victory window/content/next", "/content/close btn",
                                       "fail window/content/try again"})
                for (const auto& path : state["buttons"])
                    if (path.get<std::string>().find(wanted) != std::string::npos)
                        next = path.get<std::string>();
            if (!next.empty() && endedFor < 3)
                SimPlayer::run(sim, "click " + next + "\nwait 1");
            else
                SimPlayer::run(
                    sim, "level " + std::to_string(ApplicationModel::CurrLevel()) + "\nwait 2.5");
            endedFor = next.empty() ? 0 : endedFor + 1;
            continue;
        }
        endedFor = 0;
        int roll = static_cast<int>(random() % 100);
        std::optional<int> cube;
        if (roll < 50)
            cube = SimPlayer::triplePick(state);
        else if (roll < 60)
            cube = SimPlayer::carefulPick(state);
        else if (roll < 70)
            cube = SimPlayer::randomPick(state, random);
        if (cube)
            SimPlayer::run(sim, "tap " + std::to_string(*cube));
        else if (roll < 80)
            SimPlayer::run(sim, "hint");
        else if (roll < 90)
            SimPlayer::run(sim, "undo");
        else {
            int value = static_cast<int>(random() % 6);
            switch (random() % 6) {
                case 0:
                    ApplicationModel::setCoinCnt(ApplicationModel::CoinCnt() + 10 * value);
                    break;
                case 1:
                    ApplicationModel::setCurrLifes(value);
                    break;
                case 2:
                    ApplicationModel::setHintCount(value);
                    break;
                case 3:
                    ApplicationModel::setUndoCount(value);
                    break;
                case 4:
                    ApplicationModel::setTutor2Finished(value % 2);
                    break;
                default:
                    ApplicationModel::setCurrPiggyNum(ApplicationModel::currPiggyNum() + value);
            }
        }
        SimPlayer::run(sim, "wait 0.3");
    }
    std::_Exit(0);
}

// What the journal says the store must hold: the rows before the child
// started with every finished write applied, and the write in flight when the
// child was killed, if any.
struct Journal {
    PrefsDump::Rows done;
    // The writes of the commit in flight when the child was killed, if any.
    std::optional<std::vector<std::string>> inFlight;
    int writes = 0;

    static void apply(const std::string& line, PrefsDump::Rows& rows) {
        std::istringstream fields(line);
        std::string op, key, row;
        std::getline(fields, op, '\t');
        std::getline(fields, key, '\t');
        std::getline(fields, row);
        if (op == "set")
            rows[key] = row;
        else if (op == "del")
            rows.erase(key);
        else
            rows.clear();
    }
    void read(const std::string& line) {
        if (line == "begin") {
            inFlight.emplace();
        } else if (line == "done") {
            if (inFlight)
                for (const std::string& op : *inFlight)
                    apply(op, done);
            inFlight.reset();
            ++writes;
        } else if (inFlight) {
            inFlight->push_back(line);
        }
    }
    // The rows with the commit in flight finished too.
    PrefsDump::Rows withInFlight() const {
        PrefsDump::Rows rows = done;
        if (inFlight)
            for (const std::string& op : *inFlight)
                apply(op, rows);
        return rows;
    }
};

// One kill: forks the player, reads its journal from a pipe and kills it
// without warning after `killAfter` finished writes, or, in the middle of a
// write, as soon as the next one begins; then the journal is read to its end.
// Fails when the child ends any other way or time runs out.
Journal killAfterWrites(const std::filesystem::path& prefs, unsigned seed, int killAfter,
                        bool midWrite) {
    Journal journal;
    journal.done = PrefsDump::read(prefs);
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return journal;
    }
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        playUntilKilled(prefs, fds[1], seed);
    }
    close(fds[1]);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string pending;
    bool killed = false;
    char buffer[4096];
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        pollfd wait{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0) {
            ADD_FAILURE() << "the player wrote " << journal.writes << " values in 20 s";
            kill(child, SIGKILL);
            break;
        }
        ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            journal.read(pending.substr(0, end));
            pending.erase(0, end + 1);
            if (!killed && journal.writes >= killAfter && (!midWrite || journal.inFlight)) {
                kill(child, SIGKILL);
                killed = true;
            }
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the player ended by itself (status " << status << ") after " << journal.writes
        << " writes";
    EXPECT_EQ(pending, "") << "a journal line was cut";
    return journal;
}

}  // namespace

// The game keeps nothing of its own to save at exit: killed at any moment in
// the middle of play, every value it had finished writing is in the file, and
// the one it was writing is either old or new. The file then opens cleanly
// and the next run goes on from it.
TEST(PrefsDurability, KillAtAnyMomentLosesNoFinishedWrite) {
    TempFolder folder;
    std::filesystem::path prefs = folder / "prefs.sqlite";
    std::mt19937 random(20260601);
    for (unsigned round = 1; round <= 5; ++round) {
        int killAfter = 5 + static_cast<int>(random() % 60);
        bool midWrite = random() % 2;
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after write " +
                     std::to_string(killAfter) + (midWrite ? ", in the next one" : ""));
        Journal journal = killAfterWrites(prefs, round, killAfter, midWrite);
        ASSERT_GE(journal.writes, killAfter);

        engine::LogCapture log;
        EXPECT_NE(engine::SqlitePreferenceStore::open(prefs), nullptr);
        EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{});
        PrefsDump::Rows stored = PrefsDump::read(prefs);
        PrefsDump::Rows newer = journal.withInFlight();
        EXPECT_TRUE(stored == journal.done || stored == newer)
            << "against the finished writes:\n"
            << PrefsDump::difference(stored, journal.done) << "against the write in flight too:\n"
            << PrefsDump::difference(stored, newer);
    }
}

// A prefs file that is not a database: the simulator still plays, on a fresh
// file beside the one moved aside.
TEST(PrefsDurability, SimRunsOnAnUnusablePrefsFile) {
    std::string binary = TRICUBE_BINARY_DIR "/tricube";
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary;
    const std::string garbage(3000, 'x');
    TempFolder folder;
    std::filesystem::path prefs = folder / "prefs.sqlite";
    writeBytes(prefs, garbage);
    writeBytes(folder / "script.txt",
               "ads unready\nwait 3\nlevel 5\nwait 3\nhint\nwait 2\npref get hint_count\n");
    std::string command = binary + " sim --seed 3 --prefs '" + prefs.string() + "' --script '" +
                          (folder / "script.txt").string() + "' >'" +
                          (folder / "out.txt").string() + "' 2>'" + (folder / "err.txt").string() +
                          "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << readBytes(folder / "err.txt");
    EXPECT_EQ(readBytes(folder / "out.txt"), "{\"pref\":\"hint_count\",\"value\":4}\n");

    std::string errors = readBytes(folder / "err.txt");
    EXPECT_NE(errors.find("and started a fresh one"), std::string::npos) << errors;
    // The damaged bytes are kept aside untouched; the fresh file holds the run.
    int aside = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) {
            ++aside;
            EXPECT_EQ(readBytes(entry.path()), garbage);
        }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(PrefsDump::read(prefs)["hint_count"], "int 4");
}

// A folder or a named pipe where the player file should be: the game refuses
// to start, at once and with a clear message (a pipe used to block the start
// for ever), and leaves it as it was.
TEST(PrefsDurability, APlayerFileThatIsNoRegularFileIsRefused) {
    std::string binary = TRICUBE_BINARY_DIR "/tricube";
    for (const char* kind : {"folder", "named pipe"}) {
        SCOPED_TRACE(kind);
        TempFolder folder;
        std::filesystem::path prefs = folder / "prefs.sqlite";
        if (std::string(kind) == "folder")
            std::filesystem::create_directory(prefs);
        else
            ASSERT_EQ(mkfifo(prefs.c_str(), 0600), 0);
        writeBytes(folder / "script.txt", "wait 1\n");
        std::string command = "timeout 20 " + binary + " sim --prefs '" + prefs.string() +
                              "' --script '" + (folder / "script.txt").string() + "' 2>'" +
                              (folder / "err.txt").string() + "'";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 3);
        EXPECT_NE(readBytes(folder / "err.txt").find(std::string("is a ") + kind),
                  std::string::npos)
            << readBytes(folder / "err.txt");
        EXPECT_TRUE(std::string(kind) == "folder" ? std::filesystem::is_directory(prefs)
                                                  : std::filesystem::is_fifo(prefs));
    }
}
