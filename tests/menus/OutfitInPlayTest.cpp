/*
 * Chooses an outfit in the wardrobe scene, loads a race and compares the textures drawn on the
 * player's bull and on its rivals. The choice reaches the race through state kept by the one
 * world, so the order of loading matters. Worn textures are reduced to "material=texture" strings,
 * which makes each check a lookup in a set.
 */
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>
#include <set>

namespace {
// The textures every renderer below `object` draws with, by material.
std::set<std::string> worn(engine::GameObject& object) {
    // A set folds renderers sharing a material and texture into one entry, such as
    // "bull_skin=skin_05". Renderers without a material or main texture are skipped.
    std::set<std::string> out;
    for (auto* r : object.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->material && r->material->mainTexture)
            out.insert(r->material->name + "=" + r->material->mainTexture->name);
    return out;
}
bool contains(const std::set<std::string>& set, const std::string& entry) {
    return set.count(entry) > 0;
}
}

TEST(OutfitInPlay, TheBullWearsTheWardrobesChoiceAndRivalsWearTheirOwn) {
    test::HeadlessWorld hw;
    hw.load("ShopScene");
    hw.step();
    // The shirts tab is clicked before an item of its panel, and each click must succeed or the
    // later checks would mean nothing.
    for (const char* path : {"Canvas/SkinPanel/Item5", "Canvas/ShirtsTab", "Canvas/ShirtPanel/Item2"})
        ASSERT_TRUE(hw.world().findByPath(path)->GetComponent<engine::Button>()->Click()) << path;
    hw.prefs().SetInt("GameModesIndex", 2); // a race, with rival bulls
    hw.load("MainScene");
    hw.step(10); // the level set and its level activate over the first frames

    const auto bull = worn(*hw.world().FindWithTag("Player"));
    // No pants were chosen, so the pants material is expected to draw with the chosen skin,
    // skin_05.
    for (const char* entry : {"bull_skin=skin_05", "bull_shirt=shirt_02", "bull_pants=skin_05"})
        EXPECT_TRUE(contains(bull, entry)) << entry;
    const auto rivals = hw.world().FindGameObjectsWithTag("Racer");
    // Without rivals the loop would check nothing and still pass.
    ASSERT_FALSE(rivals.empty());
    for (engine::GameObject* rival : rivals) {
        const auto outfit = worn(*rival);
        for (const char* entry : {"ally_skin=skin_07", "ally_shirt=shirt_03", "ally_pants=pants_01"})
            EXPECT_TRUE(contains(outfit, entry)) << rival->name << " " << entry;
        // rfind with position 0 matches only at the start, so this is a prefix test:
        // "bull_skin=skin_05" gives 0 and fails, whatever its texture.
        for (const std::string& e : outfit)
            EXPECT_NE(e.rfind("bull_skin", 0) == 0 || e.rfind("bull_shirt", 0) == 0 ||
                          e.rfind("bull_pants", 0) == 0,
                      true)
                << rival->name << " wears the player's " << e;
    }
}
