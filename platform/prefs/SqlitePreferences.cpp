/*
 * Answers reads from an in-memory copy of the preferences and writes each change through to
 * SQLite, queueing what fails. start() settles on one of three states: a working database, none
 * yet but writes allowed, or writes forbidden for this run. write() updates the copy, then tries
 * the file; failures go to unsaved_, which the background thread, a later successful write or the
 * destructor tries to empty. The mutex guards the database and the queue, while the copy belongs
 * to the frame thread and needs no lock.
 */
#include "platform/prefs/SqlitePreferences.h"

#include "platform/prefs/MoveAside.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/SyncFolder.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";

template <typename T>
T read(const std::map<std::string, std::variant<int, float>>& cache, const std::string& key, T defaultValue) {
    auto found = cache.find(key);
    if (found == cache.end()) return defaultValue;
    // get_if yields null when the variant holds the other type, so a stored float 2.5 asked for as
    // an int gives the default, not 2.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

}

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::filesystem::path& dataDir, Warn warn) {
    std::unique_ptr<SqlitePreferences> prefs(new SqlitePreferences(dataDir / kFileName, std::move(warn)));
    prefs->start(dataDir);
    return prefs;
}

SqlitePreferences::SqlitePreferences(std::filesystem::path file, Warn warn)
    : file_(std::move(file)), warn_(std::move(warn)) {}

SqlitePreferences::~SqlitePreferences() {
    {
        // Set under the mutex so that the retrying thread cannot miss it between testing the flag
        // and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (retrier_.joinable()) retrier_.join();
    // With the thread joined, nothing else uses the database or the queue, so no lock is needed
    // from here on.
    if (!mayWrite_ || unsaved_.empty()) return;
    if (!database_) database_ = connect();
    if (database_) saveUnsaved(true);
}

void SqlitePreferences::start(const std::filesystem::path& dataDir) {
    if (std::string problem = createFolders(dataDir); !problem.empty()) return keepForThisRun(problem);

    // Must be asked before attach(), which may create the file; afterwards the answer would no
    // longer tell whether there had been values to lose.
    const bool hadData = PrefsDatabase::holdsData(file_);
    std::string damage;
    try {
        if (std::string unwritable = attach(); !unwritable.empty()) {
            saveLater("cannot write " + file_.string() + " (" + unwritable +
                      "); it is left as it is and its saved values are used");
        }
        return;
    } catch (const PrefsDatabase::OpenError& error) {
        if (!error.damaged()) {
            // Values this run starts from defaults must never replace the ones it could not read.
            if (hadData) {
                return keepForThisRun("cannot read " + file_.string() + " (" + error.what() +
                                      "); it is left as it is and the game starts from default values");
            }
            return saveLater("cannot create " + file_.string() + " (" + error.what() + ")");
        }
        // Damage is the one failure that goes on below, to be moved aside and replaced by a new
        // store.
        damage = "preferences file " + file_.string() + " is damaged (" + error.what() + ")";
    }

    std::filesystem::path movedTo;
    try {
        movedTo = moveAside(file_);
    } catch (const std::filesystem::filesystem_error& error) {
        // The damaged file still holds the name, so this run gives up writing rather than touch
        // it.
        return keepForThisRun(damage + " and could not be moved aside: " + error.what());
    }
    damage += "; moved it to " + movedTo.string();
    try {
        if (std::string unwritable = attach(); !unwritable.empty())
            return saveLater(damage + ", but cannot write a new one (" + unwritable + ")");
    } catch (const PrefsDatabase::OpenError& error) {
        return saveLater(damage + ", but cannot create a new one (" + error.what() + ")");
    }
    warn_(damage + " and started with empty preferences");
}

// Returns why the file cannot be written, empty when it can.
std::string SqlitePreferences::attach() {
    // When this throws, no member has changed yet, so mayWrite_ and the cache stay as they were
    // and start() decides what follows.
    PrefsDatabase::Opened opened = PrefsDatabase::open(file_);
    database_ = std::move(opened.database);
    cache_ = std::move(opened.entries);
    // Set even when the file is not writable: its values were read, so a later save replaces only
    // keys this run has changed.
    mayWrite_ = true;
    return opened.unwritable;
}

void SqlitePreferences::keepForThisRun(const std::string& problem) {
    mayWrite_ = false;
    warn_(problem + "; this run's changes are kept in memory only");
}

void SqlitePreferences::saveLater(const std::string& problem) {
    mayWrite_ = true;
    // The problem counts as already reported, so a write that fails before any has succeeded does
    // not warn a second time.
    failing_ = true;
    warn_(problem + "; this run's changes are kept in memory and saved once the file takes writes");
}

int SqlitePreferences::GetInt(const std::string& key, int defaultValue) {
    return read(cache_, key, defaultValue);
}

float SqlitePreferences::GetFloat(const std::string& key, float defaultValue) {
    return read(cache_, key, defaultValue);
}

void SqlitePreferences::SetInt(const std::string& key, int value) {
    write(key, value);
}

void SqlitePreferences::SetFloat(const std::string& key, float value) {
    write(key, value);
}

void SqlitePreferences::write(const std::string& key, const Value& value) {
    // Updated before anything can fail, so reads see the new value whatever becomes of the file.
    cache_[key] = value;
    std::lock_guard lock(mutex_);
    if (const float* number = std::get_if<float>(&value); number && std::isnan(*number)) {
        // An older queued value must not reach the file after this one has replaced it.
        unsaved_.erase(key);
        warn_("cannot save preference \"" + key +
              "\": NaN is not a number the file can hold; it is kept for "
              "this run only");
        return;
    }
    if (!mayWrite_) return;
    if (!database_) {
        // Only the latest value of a key is queued: setting 1, 2 and 3 while there is no database
        // leaves just 3.
        unsaved_[key] = value;
        return startRetrying();
    }
    // Once a write has failed the next ones do not wait on a busy file: the retrying thread does.
    if (std::optional<std::string> error = database_->save(key, value, !failing_)) {
        if (!failing_) {
            warn_("cannot save preference \"" + key + "\" to " + file_.string() + " (" + *error +
                  "); changes are kept for this run and saved again as soon as the file takes writes");
        }
        failing_ = true;
        unsaved_[key] = value;
        return startRetrying();
    }
    // An older failed value of this key must leave the queue before saveUnsaved() runs, or it
    // would overwrite the newer one just stored.
    unsaved_.erase(key);
    failing_ = false;
    saveUnsaved(false);
}

std::unique_ptr<PrefsDatabase> SqlitePreferences::connect() const {
    try {
        // The entries read along with the database are dropped, because the cache may already hold
        // newer values.
        return PrefsDatabase::open(file_).database;
    } catch (const PrefsDatabase::OpenError&) {
        return nullptr;
    }
}

void SqlitePreferences::saveUnsaved(bool wait) {
    // save() returns a message only on failure, so the negation is true on success and erases the
    // entry; failed ones stay queued.
    std::erase_if(unsaved_,
                  [&](const auto& entry) { return !database_->save(entry.first, entry.second, wait); });
    if (unsaved_.empty()) failing_ = false;
}

void SqlitePreferences::startRetrying() {
    // Once started, the thread runs until the destructor stops it, so joinable() means there is
    // one already.
    if (!retrier_.joinable()) retrier_ = std::thread(&SqlitePreferences::retryInBackground, this);
}

void SqlitePreferences::retryInBackground() {
    // A file that stays unwritable is tried less and less often, down to every few seconds.
    auto interval = kRetryInterval;
    std::unique_lock lock(mutex_);
    // The wait releases the mutex, and each timeout runs one round. While saving keeps failing,
    // the waits are 250, 500, 1000, 2000 and then 4000 ms.
    while (!wake_.wait_for(lock, interval, [this] { return stopping_; })) {
        if (unsaved_.empty()) continue;
        interval = std::min(interval * 2, kRetryInterval * 16);
        if (!database_) {
            // Opening may wait on a busy file; the frame thread must not wait with it.
            lock.unlock();
            std::unique_ptr<PrefsDatabase> database = connect();
            lock.lock();
            // Writes made while the lock was open found no database and went to the queue, so the
            // save below includes them.
            database_ = std::move(database);
            if (!database_) continue;
        }
        saveUnsaved(false);
        if (unsaved_.empty()) interval = kRetryInterval;
    }
}

std::vector<Preferences::Entry> SqlitePreferences::entries() const {
    std::vector<Entry> all;
    all.reserve(cache_.size());
    // The map gives key order, and values not yet in the file are included.
    for (const auto& [key, value] : cache_)
        all.push_back({key, value});
    return all;
}

}
