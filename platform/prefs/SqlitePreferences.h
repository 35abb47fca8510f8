#pragma once

#include "platform/core/Preferences.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class PrefsDatabase;

// Preferences kept in `prefs.sqlite3` in the data folder. Reads are served from memory; every write
// reaches the file before the call returns. Used from the frame thread only.
class SqlitePreferences final : public Preferences {
public:
    using Warn = std::function<void(const std::string&)>;

    // Opens dataDir/prefs.sqlite3, creating the folder and the file as needed. A damaged or unreadable file
    // is moved aside (see moveAside) and the store starts empty; when no file can be used at all, values
    // are kept for this run only. Each of these is reported once through `warn`.
    static std::unique_ptr<SqlitePreferences> open(const std::filesystem::path& dataDir, Warn warn);
    // Makes a last attempt to save values whose writes failed.
    ~SqlitePreferences() override;

    // A key stored with the other type reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override;

    // A failed write (disk full, read-only file) keeps the value for this run, warns if the write before it
    // succeeded, and is tried again after every later successful write. NaN cannot be stored and always
    // fails so.
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;

    std::vector<Entry> entries() const override;

private:
    using Value = decltype(Entry::value);

    SqlitePreferences(std::filesystem::path file, Warn warn);
    void start(const std::filesystem::path& dataDir);
    void attach();
    void keepForThisRun(const std::string& problem);
    void write(const std::string& key, const Value& value);
    void retryUnsaved();

    std::filesystem::path file_;
    Warn warn_;
    std::unique_ptr<PrefsDatabase> database_; // null when values are kept for this run only
    std::map<std::string, Value> cache_;
    std::set<std::string> unsaved_; // keys whose latest value is in the cache but not in the file
    bool failing_ = false;          // the last write failed and has been warned about
};

}
