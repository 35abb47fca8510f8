#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {

// The persistent key/value store the game keeps its progress and settings in. A missing key reads
// as the default the caller passes. A write is visible to every later read at once and survives the
// end of the process as soon as the call returns.
class Preferences {
public:
    struct Entry {
        std::string key;
        std::variant<int, float> value;
    };

    virtual ~Preferences() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;

    // Every stored entry, sorted by key (for state dumps and the inspector).
    virtual std::vector<Entry> entries() const = 0;
};

}
