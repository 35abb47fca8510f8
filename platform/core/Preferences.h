#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// A key of the store with its type and what a read gives before anything was written.
template <class T> struct PrefKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "the store holds ints and floats");
    std::string_view name;
    T whenMissing{};
};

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

    // Typed access through a key, whose own default applies to a missing entry.
    template <class T> T get(const PrefKey<T>& key) {
        if constexpr (std::is_same_v<T, int>)
            return GetInt(std::string(key.name), key.whenMissing);
        else
            return GetFloat(std::string(key.name), key.whenMissing);
    }
    template <class T> void set(const PrefKey<T>& key, std::type_identity_t<T> value) {
        if constexpr (std::is_same_v<T, int>)
            SetInt(std::string(key.name), value);
        else
            SetFloat(std::string(key.name), value);
    }

    // Every stored entry, sorted by key (for state dumps and the inspector).
    virtual std::vector<Entry> entries() const = 0;
};

}
