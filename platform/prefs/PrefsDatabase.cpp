#include "platform/prefs/PrefsDatabase.h"

#include "platform/prefs/SyncFolder.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>

#include <functional>
#include <system_error>

namespace engine {
namespace {

// STRICT keeps every value in the storage class it was written with, so a 32-bit float (held exactly by
// a REAL) and a 32-bit int read back bit for bit; the CHECK keeps the kind and the value in step.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value ANY NOT NULL, "
    "CHECK ((kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) "
    "OR (kind = 'float' AND typeof(value) = 'real'))) STRICT";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Without a limit the write-ahead log stays at its largest size for as long as the game runs.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit = 1048576";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// A failed SQLite call, translated into an OpenError by open() once it knows what was being done.
struct SqliteFailure {
    int code;
    std::string message;
};

bool isDamage(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

// The system, not the file, refused: the file may still be read without writing anything next to it.
bool isRefusal(int code) {
    switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void fail(sqlite3* db, int code) {
    throw SqliteFailure{code, sqlite3_errmsg(db)};
}

[[noreturn]] void failDamaged(const std::string& reason) {
    throw PrefsDatabase::OpenError(reason, true);
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    Statement owned(statement, &sqlite3_finalize);
    if (code != SQLITE_OK) fail(db, code);
    return owned;
}

// Runs a statement with no parameters, handing each result row to `onRow`.
void run(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow = {}) {
    Statement statement = prepare(db, sql);
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (onRow) onRow(statement.get());
    }
    if (code != SQLITE_DONE) fail(db, code);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

void checkIntact(sqlite3* db) {
    run(db, "PRAGMA quick_check", [](sqlite3_stmt* row) {
        std::string verdict = columnText(row, 0);
        if (verdict != "ok") failDamaged("integrity check failed: " + verdict);
    });
}

// True when our table is there; false for a database with nothing in it yet.
bool checkSchema(sqlite3* db) {
    int objects = 0;
    bool found = false;
    run(db, "SELECT type, name, sql FROM sqlite_schema", [&](sqlite3_stmt* row) {
        ++objects;
        if (columnText(row, 0) == "table" && columnText(row, 1) == "prefs") {
            if (columnText(row, 2) != kCreateTable) failDamaged("the prefs table has an unexpected layout");
            found = true;
        }
    });
    if (objects > 0 && !found) failDamaged("the database holds no prefs table");
    return found;
}

// Kind, type and range need no checking here: quick_check has verified the table's CHECK on every row.
PrefsDatabase::Value readValue(sqlite3_stmt* row) {
    if (columnText(row, 1) == "int") return sqlite3_column_int(row, 2);
    return static_cast<float>(sqlite3_column_double(row, 2));
}

PrefsDatabase::Entries readAll(sqlite3* db) {
    PrefsDatabase::Entries entries;
    run(db, "SELECT key, kind, value FROM prefs",
        [&](sqlite3_stmt* row) { entries.emplace(columnText(row, 0), readValue(row)); });
    return entries;
}

// Checks the file and reads every entry; hasTable tells a store from a database with nothing in it yet.
PrefsDatabase::Entries readChecked(sqlite3* db, bool& hasTable) {
    checkIntact(db);
    hasTable = checkSchema(db);
    return hasTable ? readAll(db) : PrefsDatabase::Entries();
}

std::string immutableUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// Reads a file that refuses a read-write connection (a read-only mount, a folder that takes no
// journal) as it stands on disk, writing nothing anywhere.
PrefsDatabase::Entries readAsItStands(const std::filesystem::path& file, const std::string& refusal) {
    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(immutableUri(file).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    try {
        if (code != SQLITE_OK) fail(raw, code);
        bool hasTable = false;
        return readChecked(raw, hasTable);
    } catch (const SqliteFailure& failure) {
        throw PrefsDatabase::OpenError(refusal, isDamage(failure.code));
    }
}

}

void PrefsDatabase::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void PrefsDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsDatabase::Opened PrefsDatabase::open(const std::filesystem::path& file) {
    const bool hadData = holdsData(file);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase());
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database->db_.reset(db);
    if (code != SQLITE_OK) {
        const std::string refusal = sqlite3_errmsg(db);
        if (!hadData) throw OpenError(refusal, false);
        return {nullptr, readAsItStands(file, refusal), refusal};
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // A damaged file must be moved aside exactly as it was found, so nothing writes to it (not even the
    // checkpoint SQLite makes on close, nor the switch to write-ahead logging) until it has passed every
    // check.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool hasTable = false;
    Entries entries;
    try {
        entries = readChecked(db, hasTable);
    } catch (const SqliteFailure& failure) {
        if (isDamage(failure.code)) failDamaged(failure.message);
        if (!hadData || !isRefusal(failure.code)) throw OpenError(failure.message, false);
        database.reset();
        return {nullptr, readAsItStands(file, failure.message), failure.message};
    }
    if (sqlite3_db_readonly(db, "main") == 1) return {nullptr, std::move(entries), "the file is read-only"};

    try {
        // The journal mode is kept in the file; synchronous applies to this connection only. FULL makes a
        // write survive a power loss as well as a crash of the game.
        run(db, "PRAGMA journal_mode = WAL");
        run(db, "PRAGMA synchronous = FULL");
        run(db, kJournalSizeLimit);
        if (!hasTable) run(db, kCreateTable);
        database->upsert_.reset(prepare(db, kUpsert).release());
    } catch (const SqliteFailure& failure) {
        return {nullptr, std::move(entries), failure.message};
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // The new file's name, and the removal of the journal that made it, must outlast a power loss, or
    // the old journal comes back and rolls the store back to nothing.
    if (!hasTable) syncFolder(file.parent_path());
    return {std::move(database), std::move(entries), {}};
}

PrefsDatabase::~PrefsDatabase() = default;

bool PrefsDatabase::holdsData(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size > 0;
}

std::optional<std::string> PrefsDatabase::save(const std::string& key, const Value& value, bool wait) {
    sqlite3_busy_timeout(db_.get(), wait ? kBusyTimeoutMs : 0);
    sqlite3_stmt* statement = upsert_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(statement, 3, *number);
    } else {
        sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(statement, 3, std::get<float>(value));
    }
    std::optional<std::string> error;
    if (sqlite3_step(statement) != SQLITE_DONE) error = sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return error;
}

}
