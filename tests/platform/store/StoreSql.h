#pragma once
// Runs SQL on a store file through a connection of its own, as a player with
// a database tool would: to make stores in states the game did not write.
// The file must not be open in a game (a store is one game's at a time).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

inline void Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << message;
}
