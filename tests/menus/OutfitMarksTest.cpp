/*
 * Opens the wardrobe on a prepared save and checks that each list ticks exactly the item being
 * worn, before and after a new choice. A second test breaks a copy of the scene and expects the
 * missing mark to be reported on loading.
 */
#include "menus/PlayerInApp.h"
#include "platform/core/World.h"
#include "tests/support/HeadlessWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using engine::Json;

// The game's own wardrobe, opened on a save that chose skin 3, shirt 2 and no pants.
class OutfitMarksTest : public ::testing::Test {
protected:
    // The save is written before the scene loads, so the first ticks must already follow it. No
    // value is written for the pants.
    void SetUp() override {
        hw.prefs().SetInt("WardrobeSkin", 3);
        hw.prefs().SetInt("WardrobeShirt", 2);
        hw.load("ShopScene");
        hw.step();
    }
    // The items whose tick shows, list by list.
    std::vector<int> ticked(const std::string& panel) {
        std::vector<int> shown;
        // Items are tried from 0 until one has no tick object, so a list of any length works.
        for (int i = 0;; ++i) {
            engine::GameObject* tick =
                hw.world().findByPath("Canvas/" + panel + "/Item" + std::to_string(i) + "/Chosen");
            if (!tick) return shown;
            if (tick->activeSelf()) shown.push_back(i); // a closed tab keeps its tick for its return
        }
    }
    test::HeadlessWorld hw;
};

TEST_F(OutfitMarksTest, OnlyWhatTheBullWearsIsTicked) {
    EXPECT_EQ(ticked("SkinPanel"), std::vector<int>{3});
    EXPECT_EQ(ticked("ShirtPanel"), std::vector<int>{2});
    // Without a saved choice the pants list ticks its entry 0.
    EXPECT_EQ(ticked("PantPanel"), std::vector<int>{0});
    PlayerInApp::ins->ButtonSkins(5);
    PlayerInApp::ins->ButtonPant(4);
    // The ticks are read after a step, giving them a frame to follow the new choice.
    hw.step();
    EXPECT_EQ(ticked("SkinPanel"), std::vector<int>{5});
    EXPECT_EQ(ticked("PantPanel"), std::vector<int>{4});
}

TEST(OutfitMarks, AListWithoutAMarkPerItemIsAFaultOfTheScene) {
    test::TempDir content;
    const std::filesystem::path game = std::filesystem::path(CORVALENTA_SOURCE_DIR) / "content";
    // The whole content folder is copied, so the changed scene can find its assets while the
    // game's own files stay untouched.
    std::filesystem::copy(game, content.path(), std::filesystem::copy_options::recursive);
    test::HeadlessWorld hw(content.path());
    std::ifstream file(game / "scenes/ShopScene.json");
    Json scene = Json::parse(file);
    // Dropping the first shirt mark leaves the list one short. The component is taken by position,
    // second on the wardrobe object.
    for (Json& o : scene["objects"])
        if (o.value("name", "") == "Wardrobe") o["components"][1]["shirtMarks"].erase(0);
    test::expectOneProblemNaming(hw.problemsLoading(content, "Broken", scene.dump()), "Broken.json",
                                 {"OutfitMarks.shirtMarks", "one mark per shirt"});
}
}
