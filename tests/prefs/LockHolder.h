#pragma once

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

// A second process that holds a lock on an SQLite file, as a second copy of the game or a backup tool
// would: it takes `begin` ("BEGIN IMMEDIATE" blocks writers, "BEGIN EXCLUSIVE" on a file in rollback
// mode blocks readers too), says so, holds it for `hold` and lets go.
class LockHolder {
public:
    LockHolder(const std::filesystem::path& file, const char* begin, std::chrono::milliseconds hold) {
        int ready[2];
        if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
        child_ = fork();
        if (child_ < 0) throw std::runtime_error("fork failed");
        if (child_ == 0) {
            close(ready[0]);
            sqlite3* db = nullptr;
            int status = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                                 sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK
                             ? 0
                             : 1;
            char said = status == 0 ? 'y' : 'n';
            if (write(ready[1], &said, 1) != 1) status = 1;
            std::this_thread::sleep_for(hold);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(status);
        }
        close(ready[1]);
        char said = 'n';
        const bool heard = read(ready[0], &said, 1) == 1;
        close(ready[0]);
        if (!heard || said != 'y') {
            finish();
            throw std::runtime_error("the second process could not lock " + file.string());
        }
    }
    ~LockHolder() { finish(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Waits for the second process to let go and end.
    void finish() {
        if (child_ <= 0) return;
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
};
