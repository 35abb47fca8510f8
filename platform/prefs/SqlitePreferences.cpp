#include "platform/prefs/SqlitePreferences.h"

#include "platform/prefs/MoveAside.h"
#include "platform/prefs/PrefsDatabase.h"

#include <system_error>

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";

template <typename T>
T read(const std::map<std::string, std::variant<int, float>>& cache, const std::string& key, T defaultValue) {
    auto found = cache.find(key);
    if (found == cache.end()) return defaultValue;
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
    retryUnsaved();
}

void SqlitePreferences::start(const std::filesystem::path& dataDir) {
    std::error_code folderError;
    std::filesystem::create_directories(dataDir, folderError);
    if (folderError) {
        return keepForThisRun("cannot create the folder " + dataDir.string() + ": " + folderError.message());
    }

    std::string damage;
    try {
        return attach();
    } catch (const PrefsDatabase::OpenError& error) {
        if (!error.damaged()) return keepForThisRun("cannot open " + file_.string() + ": " + error.what());
        damage = "preferences file " + file_.string() + " is damaged (" + error.what() + ")";
    }

    std::filesystem::path movedTo;
    try {
        movedTo = moveAside(file_);
    } catch (const std::filesystem::filesystem_error& error) {
        return keepForThisRun(damage + " and could not be moved aside: " + error.what());
    }
    damage += "; moved it to " + movedTo.string();
    try {
        attach();
    } catch (const PrefsDatabase::OpenError& error) {
        return keepForThisRun(damage + ", but cannot create a new one: " + error.what());
    }
    warn_(damage + " and started with empty preferences");
}

void SqlitePreferences::attach() {
    PrefsDatabase::Opened opened = PrefsDatabase::open(file_);
    database_ = std::move(opened.database);
    cache_ = std::move(opened.entries);
}

void SqlitePreferences::keepForThisRun(const std::string& problem) {
    warn_(problem + "; preferences will be kept for this run only");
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
    if (database_) {
        if (std::optional<std::string> error = database_->save(key, value)) {
            if (!failing_) {
                warn_("cannot save preference \"" + key + "\" to " + file_.string() + " (" + *error +
                      "); changes are kept for this run and saved again with the next change that succeeds");
            }
            failing_ = true;
            unsaved_.insert(key);
        } else {
            failing_ = false;
            unsaved_.erase(key);
            retryUnsaved();
        }
    }
    cache_[key] = value;
}

// Every key is tried: one that can never be saved (NaN) must not hold back the others.
void SqlitePreferences::retryUnsaved() {
    std::erase_if(unsaved_, [this](const std::string& key) { return !database_->save(key, cache_.at(key)); });
}

std::vector<Preferences::Entry> SqlitePreferences::entries() const {
    std::vector<Entry> all;
    all.reserve(cache_.size());
    for (const auto& [key, value] : cache_)
        all.push_back({key, value});
    return all;
}

}
