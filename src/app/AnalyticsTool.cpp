#include "app/AnalyticsTool.h"

#include "engine/prefs/SqlitePreferenceStore.h"
#include "platform/SqliteAnalyticsStore.h"

namespace game {

int runAnalyticsDump(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    auto prefs = engine::defaultPreferencePath(cl.prefsFile.value_or(""));
    auto path = platform::SqliteAnalyticsStore::pathBeside(prefs);
    std::vector<platform::AnalyticsRecord> records;
    std::string error;
    if (!platform::SqliteAnalyticsStore::readFile(path, cl.since.value_or(""), records, error)) {
        err << "tricube analytics: " << error << "\n";
        return 1;
    }
    for (const auto& record : records)
        out << record.toJsonLine() << "\n";
    return 0;
}

}  // namespace game
