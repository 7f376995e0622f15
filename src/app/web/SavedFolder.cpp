#include "app/web/SavedFolder.h"

#include <sqlite3.h>

#include <string_view>

extern "C" {
// web/library.js: a database in the folder committed (the folder is
// stored once the wasm's call has returned, when the commit is on file), and
// the page is closing (stored now).
void tricube_saved_folder_changed();
void tricube_saved_folder_store();
}

namespace game {

namespace {

// The folder web/library.js mounts ($savedFolder).
constexpr std::string_view FolderPrefix = "/saved/";

int reportCommit(void*) {
    tricube_saved_folder_changed();
    return 0;  // the commit goes ahead
}

// Runs for every database connection SQLite opens: one on a file in the
// folder reports its commits.
int watchConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    const char* file = sqlite3_db_filename(db, "main");
    if (file && std::string_view(file).starts_with(FolderPrefix))
        sqlite3_commit_hook(db, reportCommit, nullptr);
    return SQLITE_OK;
}

}  // namespace

std::filesystem::path SavedFolder::analyticsFile() {
    return std::filesystem::path(FolderPrefix) / "analytics.sqlite";
}

void SavedFolder::watchDatabases() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
}

void SavedFolder::storeNow() {
    tricube_saved_folder_store();
}

}  // namespace game
