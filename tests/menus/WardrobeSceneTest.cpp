/*
 * Builds a small valid wardrobe scene in memory, breaks one thing at a time and checks that
 * loading reports just that. wardrobeScene() produces the sound version and wardrobeOf() reaches
 * into it, so a case is only a short edit. The tests then pass the text to the loader and compare
 * the problem's wording. The unbroken scene is loaded too, to show that it has no problems of its
 * own.
 */
#include "platform/core/TypeInfo.h"
#include "tests/support/HeadlessWorld.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::Json;

// A small sound wardrobe: three skins, two shirts, two pants, with their texts, locks and markers.
Json wardrobeScene() {
    // The helpers below capture this array by reference: making a reference to an object also adds
    // that object to the scene.
    Json objects = Json::array();
    // Returns the name with "@" in front, the form in which other fields refer to the object.
    auto object = [&](const std::string& name, bool active = true, Json components = Json::array()) {
        objects.push_back({{"name", name}, {"active", active}, {"components", components}});
        return "@" + name;
    };
    // Names are the prefix and a number, so texts("SkinTxt", 3) adds SkinTxt0 to SkinTxt2 and
    // returns their three references.
    auto texts = [&](const std::string& prefix, int n) {
        Json list = Json::array();
        for (int i = 0; i < n; ++i)
            list.push_back(object(prefix + std::to_string(i), true, Json::array({{{"type", "Text"}}})));
        return list;
    };
    // Like texts(), but without components, and the caller decides whether the objects start
    // active.
    auto plain = [&](const std::string& prefix, int n, bool active) {
        Json list = Json::array();
        for (int i = 0; i < n; ++i)
            list.push_back(object(prefix + std::to_string(i), active));
        return list;
    };
    // Each list refers back to the wardrobe's component by this text, although the object itself
    // is added last.
    const std::string w = "@Wardrobe#PlayerInApp";
    // Texts, locks and power markers each have three entries to match the three textures. The
    // power markers start inactive, which the scene check demands. TxtPrice takes a single
    // reference, so it is picked out of a list of one.
    Json skins = {{"MatSkin", "asset:bull_skin"},
                  {"_SkinIndex", "Skin"},
                  {"inApp", w},
                  {"SkinTextures", {"asset:skin_00", "asset:skin_01", "asset:skin_02"}},
                  {"TxtPrice", texts("SkinPrice", 1)[0]},
                  {"SkinTxt", texts("SkinTxt", 3)},
                  {"LockSkin", plain("SkinLock", 3, true)},
                  {"P_Power", plain("Power", 3, false)}};
    Json shirts = {{"MatShirt", "asset:bull_shirt"},
                   {"_ShirtIndex", "Shirt"},
                   {"inApp", w},
                   {"ShirtTextures", {"asset:shirt_00", "asset:shirt_01"}},
                   {"TxtPrice", texts("ShirtPrice", 1)[0]},
                   {"ShirtPriceTxt", texts("ShirtTxt", 2)},
                   {"LockShirt", plain("ShirtLock", 2, true)}};
    Json pants = {{"MatPant", "asset:bull_pants"},
                  {"_PantIndex", "Pants"},
                  {"inApp", w},
                  {"PantTextures", {"asset:pants_00", "asset:pants_01"}},
                  {"TxtPrice", texts("PantPrice", 1)[0]},
                  {"PantTxt", texts("PantTxt", 2)},
                  {"LockPant", plain("PantLock", 2, true)}};
    // The helper calls inside this list add their objects now, before the wardrobe is appended.
    Json wardrobe = {{"type", "PlayerInApp"},
                     {"saveScore", "TotalScore"},
                     {"_TotalPricePlayer", texts("Cost", 1)[0]},
                     {"_totalscore", texts("Points", 1)[0]},
                     {"PlayButton", object("Play")},
                     {"skinItem", skins},
                     {"shirtItem", shirts},
                     {"pantItem", pants}};
    // Must stay the last object added, because wardrobeOf() finds it at the back.
    objects.push_back({{"name", "Wardrobe"}, {"components", Json::array({wardrobe})}});
    return {{"objects", objects}};
}

// Returns a reference into the scene, so a change made through it is part of the text dumped
// later.
Json& wardrobeOf(Json& scene) {
    return scene["objects"].back()["components"][0];
}

}

TEST(WardrobeScene, TheListsAndKeysAreCheckedWhenTheSceneLoads) {
    // breakIt edits the wardrobe component in place, and problem lists the pieces of text that the
    // report must contain.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        std::vector<const char*> problem;
    };
    // Each edit breaks one rule, as exactly one problem is expected. Erasing entry 2 of SkinTxt,
    // for example, leaves two texts for three skins.
    const Case cases[] = {
        {"a status text short",
         [](Json& w) { w["skinItem"]["SkinTxt"].erase(2); },
         {"skinItem.SkinTxt", "one entry per texture"}},
        {"a lock marker short",
         [](Json& w) { w["shirtItem"]["LockShirt"].erase(1); },
         {"shirtItem.LockShirt"}},
        {"a power marker short",
         [](Json& w) { w["skinItem"]["P_Power"].erase(2); },
         {"skinItem.P_Power", "one power marker per skin"}},
        {"no pants at all",
         [](Json& w) { w["pantItem"]["PantTextures"] = Json::array(); },
         {"pantItem", "entry 0"}},
        {"two lists on one key",
         [](Json& w) { w["pantItem"]["_PantIndex"] = "Skin"; },
         {"index keys must differ"}},
        {"a key of the game's own",
         [](Json& w) { w["shirtItem"]["_ShirtIndex"] = "maxSpeed"; },
         {"\"maxSpeed\""}},
        {"the points under another key",
         [](Json& w) { w["saveScore"] = "Points"; },
         {"saveScore", "TotalScore"}},
        {"a list that names another wardrobe",
         [](Json& w) { w["skinItem"]["inApp"] = nullptr; },
         {"skinItem.inApp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own folder, world and scene, so an earlier edit cannot add a second
        // problem.
        test::TempDir content;
        test::HeadlessWorld hw(content.path());
        Json scene = wardrobeScene();
        c.breakIt(wardrobeOf(scene));
        test::expectOneProblemNaming(hw.problemsLoading(content, "Broken", scene.dump()), "Broken.json",
                                     c.problem);
    }
}

TEST(WardrobeScene, APowerMarkerThatStartsShownIsAFaultOfTheScene) {
    test::TempDir content;
    test::HeadlessWorld hw(content.path());
    Json scene = wardrobeScene();
    // The object is found by name: "Power1" is entry 1 of the list, hence P_Power[1] in the
    // expected text.
    for (Json& o : scene["objects"])
        if (o["name"] == "Power1") o["active"] = true;
    test::expectOneProblemNaming(hw.problemsLoading(content, "Broken", scene.dump()), "Broken.json",
                                 {"skinItem.P_Power[1]", "start hidden"});
    // The untouched scene loads without problems, which ties the reports in both tests to the
    // edits and not to the scene itself.
    EXPECT_TRUE(hw.problemsLoading(content, "Sound", wardrobeScene().dump()).empty());
}
