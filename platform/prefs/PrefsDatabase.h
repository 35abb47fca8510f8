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

    // Opens `file`, creating it when missing or empty. Throws OpenError when the file is not an intact
    // database holding our table of well-formed entries; such a file is left exactly as it was.
    static Opened open(const std::filesystem::path& file);
    ~PrefsDatabase();

    // Stores one entry, replacing any earlier value and type; returns SQLite's message on failure.
    [[nodiscard]] std::optional<std::string> save(const std::string& key, const Value& value);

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
    std::unique_ptr<PrefsDatabase> database;
    Entries entries;
};

}
