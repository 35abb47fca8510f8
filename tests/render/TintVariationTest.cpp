/*
 * Copies a detached model into the scene and checks what tints its renderers end up with. Model
 * builds the object tree once, and copies() instantiates it as often as asked, returning one row
 * of tints per copy. The tests compare those rows with the palette, with the rows of a second
 * world, and with the state of the world's random generator afterwards.
 */
#include "tests/support/HeadlessWorld.h"

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TintVariation.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using engine::Color;

const std::vector<Color> kPalette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

// A model outside the scene with a shirt in two parts and a face; its tint variation dresses the shirt.
struct Model {
    std::shared_ptr<engine::Material> shirt = std::make_shared<engine::Material>("shirt");
    std::shared_ptr<engine::Material> skin = std::make_shared<engine::Material>("skin");
    engine::GameObject* root = nullptr;

    explicit Model(engine::World& world) {
        root = &world.newDetachedObject("Person", nullptr);
        auto tint = std::make_unique<engine::TintVariation>();
        tint->material = shirt;
        tint->colors = kPalette;
        // The component is filled in before the move, because `tint` is empty once the object has
        // taken it over.
        root->addComponent(std::move(tint));
        // Both shirt parts hold the very material pointer given to the tint variation. The order
        // here is the order the tests index by: 0 and 1 are shirt, 2 is the face.
        for (const auto& material : {shirt, shirt, skin}) {
            engine::GameObject& part = world.newDetachedObject("Part", &root->transform());
            auto r = std::make_unique<engine::MeshRenderer>();
            r->material = material;
            part.addComponent(std::move(r));
        }
    }
    // The shirt, sleeve and face tints of `count` copies put into the scene.
    std::vector<std::vector<Color>> copies(engine::World& world, int count) const {
        std::vector<std::vector<Color>> out;
        for (int i = 0; i < count; ++i) {
            std::vector<Color> tints;
            // The tints are read straight after Instantiate with no frame stepped between, so the
            // colour has to be chosen by the time the copy is returned.
            for (auto* r : world.Instantiate(*root).GetComponentsInChildren<engine::MeshRenderer>(true))
                tints.push_back(r->tint);
            out.push_back(tints);
        }
        return out;
    }
};

TEST(TintVariationTest, EachCopyWearsOneColourOfThePaletteOnItsShirtOnly) {
    test::HeadlessWorld hw;
    const Model model(hw.world());
    std::set<std::tuple<float, float, float>> seen;
    for (const auto& tints : model.copies(hw.world(), 24)) {
        // Stops the test before the indexing below could run past the end of a short row.
        ASSERT_EQ(tints.size(), 3u);
        EXPECT_NE(std::find(kPalette.begin(), kPalette.end(), tints[0]), kPalette.end());
        EXPECT_EQ(tints[1], tints[0]) << "both shirt parts wear the same colour";
        EXPECT_EQ(tints[2], Color{}) << "the face is not a shirt";
        seen.insert({tints[0].r, tints[0].g, tints[0].b});
    }
    EXPECT_GE(seen.size(), 3u) << "a crowd should not all wear one colour";
}

TEST(TintVariationTest, EveryRunDressesTheCrowdAlike) {
    // Both worlds take the default seed, 1, so equal rows are expected from separate runs.
    test::HeadlessWorld first, second;
    const Model a(first.world()), b(second.world());
    EXPECT_EQ(a.copies(first.world(), 12), b.copies(second.world(), 12));
}

TEST(TintVariationTest, LeavesTheSharedRandomSequenceAlone) {
    test::HeadlessWorld dressed, plain;
    const Model model(dressed.world());
    model.copies(dressed.world(), 5);
    // The two generators start from the same seed. If dressing the five copies drew from the
    // shared one, its next number would come from a later place in the sequence than the plain
    // world's.
    EXPECT_EQ(dressed.world().random().Range(0, 1000000), plain.world().random().Range(0, 1000000));
}

}
