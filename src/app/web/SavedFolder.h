#pragma once

#include <filesystem>

namespace game {

// The page's folder whose files survive a reload: web/library.js keeps
// it in the browser's IndexedDB and loads it before the game starts. Its
// files are written in the page's memory; every SQLite database opened in it
// asks the page, at each commit, to store the folder again.
class SavedFolder {
public:
    // Where the analytics back end keeps its records.
    static std::filesystem::path analyticsFile();
    // From now on, each database opened in the folder reports its commits.
    // Harmless when called again.
    static void watchDatabases();
    // Starts storing the folder at once: the page is closing.
    static void storeNow();
};

}  // namespace game
