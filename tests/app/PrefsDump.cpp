#include "app/PrefsDump.h"

#include <sqlite3.h>

#include <cstdio>
#include <set>

std::string PrefsDump::floatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

PrefsDump::Rows PrefsDump::read(const std::filesystem::path& file) {
    Rows rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto column = [&](int i) {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                return std::string(text ? text : "",
                                   static_cast<size_t>(sqlite3_column_bytes(statement, i)));
            };
            std::string kind = column(1);
            std::string value = column(2);
            if (kind == "float")
                value = floatText(static_cast<float>(sqlite3_column_double(statement, 2)));
            else if (kind == "int")
                value = std::to_string(sqlite3_column_int64(statement, 2));
            rows[column(0)] = kind + " " + value;
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

std::string PrefsDump::difference(const Rows& actual, const Rows& expected) {
    std::set<std::string> keys;
    for (auto& [key, row] : actual)
        keys.insert(key);
    for (auto& [key, row] : expected)
        keys.insert(key);
    std::string text;
    for (const std::string& key : keys) {
        auto a = actual.find(key);
        auto e = expected.find(key);
        std::string stored = a == actual.end() ? "(absent)" : a->second;
        std::string wanted = e == expected.end() ? "(absent)" : e->second;
        if (stored != wanted)
            text += "  " + key + ": stored " + stored + ", expected " + wanted + "\n";
    }
    return text;
}
