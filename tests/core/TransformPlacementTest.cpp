/*
 * Checks the world placement that transforms report against one worked out afresh from the local
 * fields, up through the parents. The tests read a placement so that it may be kept, then change
 * something at or above it, and read again: a value that should have been dropped shows up as a
 * difference. Comparisons are bit for bit, so the fresh walk has to do the same arithmetic in the
 * same order as the engine. Fixed cases cover writes, new parents and copies, and a long seeded
 * run mixes them all.
 */
#include "tests/core/WorldFixture.h"

#include "platform/core/Random.h"
#include "platform/core/World.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Mat4;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;

// The world placement worked out from scratch, up the parents, as if nothing were kept.
struct Walked {
    Mat4 matrix;
    Quat rotation;
    Vec3 scale;
    Vec3 position;
};

// Recurses to the root first and then applies each level on the way back down. It ends only
// because the parent chain has no loop.
Walked walk(const Transform& t) {
    // Scale acts first, then rotation, then translation. Another grouping of the products could
    // round differently and break the bitwise comparison.
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
                       glm::scale(Mat4(1.0f), t.localScale);
    // A root hands back its own fields, not values taken out of the matrix, so no rounding creeps
    // in.
    if (!t.parent()) return {local, t.localRotation, t.localScale, t.localPosition};
    const Walked up = walk(*t.parent());
    // Scales multiply axis by axis, without regard to rotation, while the position goes through
    // the parent's full matrix.
    return {up.matrix * local, up.rotation * t.localRotation, up.scale * t.localScale,
            Vec3(up.matrix * Vec4(t.localPosition, 1.0f))};
}

// Unlike ==, this tells 0.0 from -0.0 and lets identical NaNs match. It suits types made of plain
// floats without padding, as used here.
template <typename T> bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every read of the placement gives the fresh walk's values, bit for bit.
void expectAsWalked(const Transform& t, const std::string& when) {
    const Walked w = walk(t);
    // None of the components is zero, so each column of the inverse has a share in the result.
    const Vec3 probe{0.25f, -1.5f, 3.0f};
    EXPECT_TRUE(sameBits(t.localToWorld(), w.matrix)) << t.path() << " matrix, " << when;
    EXPECT_TRUE(sameBits(t.position(), w.position)) << t.path() << " position, " << when;
    EXPECT_TRUE(sameBits(t.rotation(), w.rotation)) << t.path() << " rotation, " << when;
    EXPECT_TRUE(sameBits(t.lossyScale(), w.scale)) << t.path() << " scale, " << when;
    EXPECT_TRUE(sameBits(t.InverseTransformPoint(probe), Vec3(glm::inverse(w.matrix) * Vec4(probe, 1.0f))))
        << t.path() << " inverse, " << when;
}

class TransformPlacementTest : public WorldTest {
protected:
    // Makes a bare object without a Recorder. The world owns it, so the reference is good only
    // until the object is destroyed.
    Transform& make(const std::string& name, Transform* parent = nullptr) {
        return hw.world().createObject(name, parent).transform();
    }
};

TEST_F(TransformPlacementTest, ReadsFollowWritesAnywhereAbove) {
    Transform& root = make("root");
    Transform& mid = make("mid", &root);
    Transform& leaf = make("leaf", &mid);
    leaf.localPosition = {1, 2, 3};
    // This first read gives the transforms a placement to keep, which the writes below must then
    // make stale.
    expectAsWalked(leaf, "first read");

    struct Case {
        const char* what;
        void (*write)(Transform& root, Transform& mid, Transform& leaf);
    };
    // The cases build on one another, as each starts from what the one before left. Writing -0.0f
    // over a zero compares equal as a float, so a check for changes by value would miss it.
    const Case cases[] = {
        {"root moved", [](Transform& r, Transform&, Transform&) { r.localPosition.x += 4.0f; }},
        {"root turned",
         [](Transform& r, Transform&, Transform&) {
             r.localRotation = engine::eulerDegrees({0, 30, 0});
         }},
        {"mid scaled",
         [](Transform&, Transform& m, Transform&) {
             m.localScale = {2, 1, 0.5f};
         }},
        {"leaf moved", [](Transform&, Transform&, Transform& l) { l.localPosition.z = -7.0f; }},
        {"a zero's sign flipped", [](Transform& r, Transform&, Transform&) { r.localPosition.y = -0.0f; }},
        {"the same value written",
         [](Transform& r, Transform&, Transform&) { r.localPosition = r.localPosition; }},
        {"mid set in the world",
         [](Transform&, Transform& m, Transform&) {
             m.setPosition({5, 5, 5});
         }},
        {"leaf turned in the world",
         [](Transform&, Transform&, Transform& l) {
             l.setRotation(engine::eulerDegrees({10, 0, 80}));
         }},
        {"mid translated and rotated",
         [](Transform&, Transform& m, Transform&) {
             m.Translate({0, 1, 0});
             m.Rotate({0, 0, 45});
         }},
    };
    for (const Case& c : cases) {
        c.write(root, mid, leaf);
        // The leaf first, so that the levels above are worked out on the way up, then each on its own.
        expectAsWalked(leaf, c.what);
        expectAsWalked(mid, c.what);
        expectAsWalked(root, c.what);
    }
}

TEST_F(TransformPlacementTest, NewParentsAreSeenWhetherOrNotTheWorldPlacementIsKept) {
    Transform& a = make("a");
    Transform& b = make("b");
    Transform& child = make("child", &a);
    a.localPosition = {1, 0, 0};
    b.localPosition = {0, 0, 9};
    b.localRotation = engine::eulerDegrees({0, 90, 0});
    child.localPosition = {0, 1, 0};
    expectAsWalked(child, "under a");
    const Vec3 before = child.position();
    // Going through b's inverse costs some rounding, so the place is compared with a tolerance,
    // while the match with the walk stays exact.
    child.SetParent(&b, true);
    expectAsWalked(child, "moved under b keeping its place");
    EXPECT_NEAR(glm::distance(child.position(), before), 0.0f, 1e-5f);
    child.SetParent(&a, false);
    expectAsWalked(child, "back under a keeping its local placement");
    child.SetParent(nullptr, false);
    expectAsWalked(child, "a root");
    a.SetParent(&child, true);
    expectAsWalked(a, "a under its old child");
    // Were this loop accepted, walk would never reach a root. The refusal must leave child without
    // a parent.
    child.SetParent(&a, true); // refused: a is below child now
    EXPECT_EQ(child.parent(), nullptr);
    expectAsWalked(a, "after the refused loop");
}

// A copy starts from its own fields, not from the original's kept placement.
TEST_F(TransformPlacementTest, CopiesWorkTheirPlacementOutAfresh) {
    Transform& holder = make("holder");
    holder.localPosition = {3, 0, 0};
    Transform& original = make("original", &holder);
    Transform& inner = make("inner", &original);
    inner.localPosition = {0, 2, 0};
    // Reading first gives the original a kept placement, so that a copy which took it over by
    // mistake would be caught.
    expectAsWalked(inner, "before the copy");
    Transform& elsewhere = make("elsewhere");
    elsewhere.localPosition = {-20, 0, 4};
    engine::GameObject& copy = hw.world().Instantiate(original.gameObject(), &elsewhere);
    expectAsWalked(copy.transform(), "the copy");
    expectAsWalked(*copy.transform().Find("inner"), "the copy's child");
    // The two parents stand in different spots, so equal positions would mean the copy had
    // reported the original's place.
    EXPECT_NE(copy.transform().Find("inner")->position(), inner.position());
}

// Random writes, parent changes, activity changes, destructions and new objects, with reads of some
// objects in between (so that kept placements are part-fresh, part-stale), then every object compared
// with a fresh walk. New objects may take the memory of destroyed ones, parents included.
TEST_F(TransformPlacementTest, StaysAsWalkedThroughRandomChanges) {
    // The fixed seed makes a failing round come up again on the next run.
    engine::Random random(7);
    std::vector<engine::Ref<engine::GameObject>> objects;
    int named = 0;
    auto grow = [&](Transform* parent) {
        Transform& t = make("o" + std::to_string(named++), parent);
        t.localPosition = {random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f)};
        objects.push_back(&t.gameObject());
    };
    // Needs a list that is not empty and holds only live handles. The integer range leaves out its
    // top, so the size itself is the right bound.
    auto pick = [&]() -> Transform& {
        return objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))]
            ->transform();
    };
    // The first object has to be a root: the empty check comes first and keeps pick from being
    // called on an empty list.
    for (int i = 0; i < 12; ++i)
        grow(objects.empty() || random.value() < 0.2f ? nullptr : &pick());

    for (int round = 0; round < 400; ++round) {
        // Rotations alone leave the matrices to be worked out later.
        for (int reads = random.Range(0, 4); reads > 0; --reads)
            if (random.value() < 0.5f)
                pick().position();
            else
                pick().rotation();
        // The reference points at a transform owned by the world, so it stays good when the list
        // of handles grows and moves.
        Transform& t = pick();
        const std::string what = "round " + std::to_string(round);
        switch (random.Range(0, 9)) {
        case 0:
            t.localPosition[random.Range(0, 3)] = random.Range(-10.0f, 10.0f);
            break;
        case 1:
            t.localRotation =
                engine::eulerDegrees({random.Range(-180.0f, 180.0f), random.Range(-180.0f, 180.0f), 0});
            break;
        case 2:
            t.localScale = Vec3(random.Range(0.5f, 2.0f));
            break;
        case 3:
            t.setPosition({random.Range(-9.0f, 9.0f), 0.0f, random.Range(-9.0f, 9.0f)});
            break;
        case 4:
            // The parent picked may be t itself or something below it, so this also leans on loops
            // being refused.
            t.SetParent(random.value() < 0.2f ? nullptr : &pick(), random.value() < 0.5f);
            break;
        case 5:
            t.gameObject().SetActive(!t.gameObject().activeSelf());
            break;
        case 6:
            if (objects.size() > 6) {
                hw.world().Destroy(t.gameObject());
                // Destroy takes effect at the end of the frame. Only after the step do the handles
                // test false, those of destroyed children included, and can be dropped from the
                // list.
                hw.step();
                std::erase_if(objects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
            }
            break;
        case 7:
            grow(random.value() < 0.2f ? nullptr : &t);
            break;
        case 8:
            // Only the root of the copy joins the list, even when children were copied with it.
            objects.push_back(&hw.world().Instantiate(t.gameObject(), t.parent()));
            break;
        }
        for (const auto& o : objects)
            expectAsWalked(o->transform(), what);
        // Later rounds build on the same state and would mostly repeat the failure, so the run
        // stops at the first bad round, which the message names.
        if (HasFailure()) return;
    }
}

}
