#include "tests/prefs/StoreFixture.h"

#include "platform/core/Preferences.h"

namespace {

using PrefKeyTest = StoreFixture;

constexpr engine::PrefKey<float> kVolume{"Volume", 0.75f};
constexpr engine::PrefKey<int> kLevel{"Level", 3};

// A key carries its own default and type, so every reader of it gets the same value before the first
// write, and a write through the key lands where the plain calls look.
TEST_F(PrefKeyTest, ReadsTheKeysDefaultUntilWritten) {
    auto prefs = open();
    EXPECT_EQ(prefs->get(kVolume), 0.75f);
    EXPECT_EQ(prefs->get(kLevel), 3);
    EXPECT_TRUE(prefs->entries().empty()) << "a read creates nothing";

    prefs->set(kVolume, 0.0f);
    prefs->set(kLevel, 7);
    EXPECT_EQ(prefs->get(kVolume), 0.0f) << "a stored zero is not the default";
    EXPECT_EQ(prefs->GetFloat("Volume", 1.0f), 0.0f);
    EXPECT_EQ(prefs->GetInt("Level"), 7);
}

}
