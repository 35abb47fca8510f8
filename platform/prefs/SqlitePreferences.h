#pragma once

#include "platform/core/Preferences.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PrefsDatabase;

// Preferences kept in `prefs.sqlite3` in the data folder. Reads are served from memory; every write
// reaches the file before the call returns while the file takes writes. Called from the frame thread
// only; a thread of its own retries the writes that failed.
class SqlitePreferences final : public Preferences {
public:
    using Warn = std::function<void(const std::string&)>;

    // Opens dataDir/prefs.sqlite3, creating the folder and the file as needed. A damaged file (one that
    // opens and fails its checks) is moved aside (see moveAside) and the store starts empty. A file that
    // cannot be opened or written is left in place: the values that can be read are used (none from an
    // unreadable file) and this run's changes are kept in memory, saved once the file takes writes again
    // (never over a file whose values could not be read). Each of these is reported once through `warn`,
    // which is only ever called from the calling thread.
    static std::unique_ptr<SqlitePreferences> open(const std::filesystem::path& dataDir, Warn warn);
    // Makes a last attempt to save values whose writes failed.
    ~SqlitePreferences() override;

    // A key stored with the other type reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override;

    // A failed write (disk full, read-only or busy file) keeps the value for this run, warns if the write
    // before it succeeded, and is tried again after every later successful write and in the background
    // until it succeeds. NaN cannot be stored: it is kept for this run only, with a warning.
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;

    std::vector<Entry> entries() const override;

    // How often the background thread tries the file again.
    static constexpr std::chrono::milliseconds kRetryInterval{250};

private:
    using Value = decltype(Entry::value);

    SqlitePreferences(std::filesystem::path file, Warn warn);
    void start(const std::filesystem::path& dataDir);
    std::string attach();
    void keepForThisRun(const std::string& problem);
    void saveLater(const std::string& problem);
    void write(const std::string& key, const Value& value);
    std::unique_ptr<PrefsDatabase> connect() const;
    // Saves every unsaved value it can, each one tried; `wait` as for PrefsDatabase::save. Needs mutex_
    // held and a database.
    void saveUnsaved(bool wait);
    void retryInBackground();
    void startRetrying();

    std::filesystem::path file_;
    Warn warn_;
    std::map<std::string, Value> cache_; // frame thread only

    // Shared with the retrying thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::unique_ptr<PrefsDatabase> database_; // null until the file takes writes
    bool mayWrite_ = false;                   // false: this run's values are never written
    std::map<std::string, Value> unsaved_;    // latest values not yet in the file
    bool failing_ = false;                    // the last write failed and has been warned about
    bool stopping_ = false;
    std::thread retrier_;
};

}
