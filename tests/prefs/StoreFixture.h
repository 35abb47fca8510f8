/*
 * Gives each store test a temporary home, fixed paths inside it and helpers that write and compare
 * values by the type they hold. A test may open several stores on the same folder, at once or in
 * turn, and their warnings gather in one list in the order they arrive. The data folder is not
 * created here, so a test that plants a file before opening a store has to create it first.
 */
#pragma once

#include "platform/prefs/SqlitePreferences.h"
#include "tests/prefs/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A data folder that does not exist yet, and a store opened on it that records its warnings.
class StoreFixture : public testing::Test {
public:
    using Value = decltype(engine::Preferences::Entry::value);

protected:
    std::unique_ptr<engine::SqlitePreferences> open() {
        // The callback keeps a pointer to the fixture, so a store must not outlive the test it was
        // opened in.
        return engine::SqlitePreferences::open(
            dataDir(), [this](const std::string& message) { warnings.push_back(message); });
    }
    std::filesystem::path dataDir() const { return temp.path() / "data" / "corvalenta"; }
    std::filesystem::path file() const { return dataDir() / "prefs.sqlite3"; }

    static void set(engine::Preferences& prefs, const std::string& key, const Value& value) {
        if (const int* number = std::get_if<int>(&value)) {
            prefs.SetInt(key, *number);
        } else {
            prefs.SetFloat(key, std::get<float>(value));
        }
    }
    // Reads `key` with the type of `expected` and compares bit for bit, so -0.0 and 0.0 differ.
    static testing::AssertionResult holds(engine::Preferences& prefs, const std::string& key,
                                          const Value& expected) {
        if (const int* number = std::get_if<int>(&expected)) {
            // The default is the complement, which differs from every int (5 gives -6), so a
            // missing key or one of the other type cannot pass as a match.
            int actual = prefs.GetInt(key, ~*number);
            if (actual == *number) return testing::AssertionSuccess();
            return testing::AssertionFailure() << key << " reads " << actual << ", expected " << *number;
        }
        float wanted = std::get<float>(expected);
        // Negating flips the sign bit, so the default differs in its bits even for zero: 0.0 is
        // read with a default of -0.0.
        float actual = prefs.GetFloat(key, -wanted);
        if (std::bit_cast<std::uint32_t>(actual) == std::bit_cast<std::uint32_t>(wanted)) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << key << " reads " << actual << ", expected " << wanted;
    }
    static bool mentions(const std::string& message, const std::filesystem::path& path) {
        return message.find(path.string()) != std::string::npos;
    }

    TempDir temp;
    std::vector<std::string> warnings;
};
