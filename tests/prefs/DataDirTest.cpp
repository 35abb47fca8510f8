/*
 * Sets XDG_DATA_HOME and HOME to chosen values and checks which folder defaultDataDir() derives
 * from them, or that it throws. An absolute XDG_DATA_HOME wins, an empty or relative one is passed
 * over in favour of HOME, and with neither usable there is no result. The environment belongs to
 * the whole process, so each test saves both variables first and puts them back afterwards.
 */
#include "platform/prefs/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

struct DataDirCase {
    const char* name;
    // For both variables, none means unset, while "" means set but empty.
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::optional<std::string> expected; // none: no folder can be found
};

void PrintTo(const DataDirCase& c, std::ostream* os) {
    *os << c.name;
}

class DataDirTest : public testing::TestWithParam<DataDirCase> {
protected:
    void SetUp() override {
        // Both old values must be read before the first put() overwrites one. TearDown() runs even
        // after a failed assertion, so they are restored then too.
        saved_ = {read("XDG_DATA_HOME"), read("HOME")};
        put("XDG_DATA_HOME", GetParam().xdgDataHome);
        put("HOME", GetParam().home);
    }
    void TearDown() override {
        put("XDG_DATA_HOME", saved_.first);
        put("HOME", saved_.second);
    }

private:
    static std::optional<std::string> read(const char* name) {
        const char* value = std::getenv(name);
        // Copied at once, because a later setenv() or unsetenv() may invalidate the pointer
        // getenv() returned.
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::pair<std::optional<std::string>, std::optional<std::string>> saved_;
};

TEST_P(DataDirTest, FollowsTheXdgRules) {
    if (GetParam().expected) {
        EXPECT_EQ(engine::defaultDataDir(), std::filesystem::path(*GetParam().expected));
    } else {
        EXPECT_THROW(engine::defaultDataDir(), std::runtime_error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DataDirTest,
    testing::Values(DataDirCase{"XdgSet", "/srv/data", "/home/ana", "/srv/data/corvalenta"},
                    DataDirCase{"XdgSetWithoutHome", "/srv/data", std::nullopt, "/srv/data/corvalenta"},
                    DataDirCase{"XdgUnset", std::nullopt, "/home/ana", "/home/ana/.local/share/corvalenta"},
                    DataDirCase{"XdgEmpty", "", "/home/ana", "/home/ana/.local/share/corvalenta"},
                    DataDirCase{"XdgRelative", "data", "/home/ana", "/home/ana/.local/share/corvalenta"},
                    DataDirCase{"NothingSet", std::nullopt, std::nullopt, std::nullopt},
                    DataDirCase{"HomeEmpty", "data", "", std::nullopt}),
    [](const testing::TestParamInfo<DataDirCase>& info) { return info.param.name; });

}
