#pragma once

#include "platform/core/Preferences.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The table of preferences in one SQLite file: checked and read in full when opened, then written one
// entry at a time, each write durable before it returns.
class PrefsDatabase {
public:
    using Value = decltype(Preferences::Entry::value);
    using Entries = std::map<std::string, Value>;

    // Why a file could not be opened; damaged() when the file itself is at fault rather than the system.
    class OpenError : public std::runtime_error {
    public:
        OpenError(const std::string& reason, bool damaged) : std::runtime_error(reason), damaged_(damaged) {}
        bool damaged() const { return damaged_; }

    private:
        bool damaged_;
    };

    struct Opened;

    // How long a write waits for another process (a second copy of the game, a backup tool) to let go
    // of the file.
    static constexpr int kBusyTimeoutMs = 2000;

    // Opens `file`, creating it when missing or empty, and syncs its folder when it made the store.
    // Throws OpenError, damaged, when the file is not an intact database holding our table of
    // well-formed entries; such a file is left exactly as it was. Throws OpenError, not damaged, when
    // nothing could be read (unreadable, busy). A file that can be read but not written (read-only,
    // full disk) opens with its entries, no database and the reason in `unwritable`.
    static Opened open(const std::filesystem::path& file);
    ~PrefsDatabase();

    // False for a missing or empty file: nothing in it can be lost.
    static bool holdsData(const std::filesystem::path& file);

    // Stores one entry, replacing any earlier value and type; returns SQLite's message on failure.
    // With `wait` false a busy file fails at once rather than after the busy timeout.
    [[nodiscard]] std::optional<std::string> save(const std::string& key, const Value& value,
                                                  bool wait = true);

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };

    PrefsDatabase() = default;

    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> upsert_;
};

struct PrefsDatabase::Opened {
    std::unique_ptr<PrefsDatabase> database; // null when the file cannot be written
    Entries entries;
    std::string unwritable; // why not, when database is null
};

}
