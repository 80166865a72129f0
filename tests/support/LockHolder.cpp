// A second process for lock tests: opens a database file, takes its write lock (BEGIN IMMEDIATE), prints "locked"
// and holds the lock for the given number of milliseconds, then rolls back and exits. Only SQLite, no Zelvo code,
// so it stands for any other writer.
//
//   zelvo_test_lock_holder DATABASE HOLD_MS

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zelvo_test_lock_holder DATABASE HOLD_MS\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    std::printf("locked\n");
    std::fflush(stdout);
    sqlite3_sleep(std::atoi(argv[2]));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}
