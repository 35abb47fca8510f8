/*
 * Drives SettledCasters through simulated frames to pin down when its kept shadow map must be
 * drawn again. Positions live in the map `at`; framesUntilRedraw turns them into a fresh draw list
 * each frame, passes it to update() and answers a true result with redrawn(). Tests change `at` or
 * a renderer between frames, then check how many frames pass until the next redraw and which
 * casters count as moving.
 */
#include "tests/support/HeadlessWorld.h"

#include "platform/core/World.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SettledCasters.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <map>

namespace {

using engine::SettledCasters;
using engine::Vec3;

// Two casters, a wall that stands still and a cart that is pushed about, sorted frame by frame.
struct Scene {
    Scene() {
        engine::MeshBuilder b;
        b.box(Vec3(0.0f), Vec3(1.0f));
        cube = b.build("cube");
        for (engine::MeshRenderer** r : {&wall, &cart}) {
            *r = &hw.world().createObject("Caster").AddComponent<engine::MeshRenderer>();
            (*r)->mesh = cube;
        }
        at[wall] = Vec3(0.0f);
        at[cart] = Vec3(5.0f, 0.0f, 0.0f);
    }
    // A caster erased from `at` is missing from the list, which is how a test makes it leave the
    // frame.
    std::vector<engine::DrawItem> items() {
        std::vector<engine::DrawItem> list;
        for (auto& [renderer, position] : at)
            list.push_back({renderer, glm::translate(engine::Mat4(1.0f), position), position, 1.0f});
        return list;
    }
    // Frames until the kept map asks to be drawn again (and is), at most `limit`; -1 when it never does.
    int framesUntilRedraw(
        int limit, const std::function<void()>& eachFrame = [] {}) {
        for (int frame = 1; frame <= limit; ++frame) {
            eachFrame();
            // A member rather than a local, because moving() hands out DrawItem pointers that
            // isMoving follows after this returns.
            frameItems = items();
            if (casters.update(frameItems)) {
                casters.redrawn();
                return frame;
            }
        }
        return -1;
    }
    bool isMoving(const engine::MeshRenderer* r) const {
        for (const engine::DrawItem* item : casters.moving())
            if (item->renderer == r) return true;
        return false;
    }
    // Both standing still long enough that the kept map holds both.
    void settleBoth() {
        // The first frame draws the map empty; both casters join it kSettleFrames later, in one
        // redraw.
        ASSERT_EQ(framesUntilRedraw(1), 1);
        ASSERT_EQ(framesUntilRedraw(SettledCasters::kJoinFrames + 1), SettledCasters::kSettleFrames);
        ASSERT_TRUE(casters.moving().empty());
        ASSERT_EQ(casters.settled().size(), 2u);
    }

    test::HeadlessWorld hw;
    std::shared_ptr<engine::Mesh> cube;
    engine::MeshRenderer *wall = nullptr, *cart = nullptr;
    std::map<engine::MeshRenderer*, Vec3> at;
    std::vector<engine::DrawItem> frameItems;
    SettledCasters casters;
};

// Scene is a plain struct so that a test can also build further ones of its own.
class SettledCastersTest : public ::testing::Test, public Scene {};

TEST_F(SettledCastersTest, CastersStandingStillJoinTheKeptMapTogetherAndStayThere) {
    EXPECT_EQ(framesUntilRedraw(1), 1) << "the first frame draws the kept map, empty";
    EXPECT_TRUE(isMoving(wall));
    EXPECT_TRUE(isMoving(cart));
    // Settled after kSettleFrames, they join the empty map at once.
    EXPECT_EQ(framesUntilRedraw(200), SettledCasters::kSettleFrames);
    EXPECT_EQ(casters.settled().size(), 2u);
    EXPECT_EQ(framesUntilRedraw(500), -1) << "nothing changed, yet the kept map is drawn again";
    // Once the map holds casters, one that settles again waits for kJoinFrames since the last redraw.
    at[cart].x += 1.0f;
    // Leaving the map redraws it at once, and the wait of kJoinFrames counts from that redraw.
    ASSERT_EQ(framesUntilRedraw(1), 1);
    EXPECT_TRUE(isMoving(cart));
    EXPECT_EQ(framesUntilRedraw(200), SettledCasters::kJoinFrames);
    EXPECT_FALSE(isMoving(cart));
}

TEST_F(SettledCastersTest, AMovingCasterIsDrawnEveryFrameWithoutRedrawingTheKeptMap) {
    ASSERT_EQ(framesUntilRedraw(1), 1);
    // The cart moves a centimetre a frame while the wall stands. Both calls share this counter, so
    // the cart carries on from where it was and does not pause between them.
    int frame = 0;
    const int redraw =
        framesUntilRedraw(300, [&] { at[cart].x = 5.0f + 0.01f * static_cast<float>(++frame); });
    EXPECT_EQ(redraw, SettledCasters::kSettleFrames) << "only the wall's joining draws it";
    EXPECT_EQ(framesUntilRedraw(300, [&] { at[cart].x = 5.0f + 0.01f * static_cast<float>(++frame); }), -1);
    EXPECT_TRUE(isMoving(cart));
    EXPECT_FALSE(isMoving(wall));
}

TEST_F(SettledCastersTest, AChangeToAKeptCasterRedrawsTheMapAtOnce) {
    struct Case {
        const char* change;
        std::function<void(Scene&)> apply;
        bool stillDrawn; // false: it left the frame's casters altogether
    };
    const Case cases[] = {
        {"moved", [](Scene& t) { t.at[t.cart].y += 0.5f; }, true},
        {"nudged a millimetre", [](Scene& t) { t.at[t.cart].z += 1e-3f; }, true},
        {"given another mesh",
         [](Scene& t) {
             engine::MeshBuilder b;
             b.box(Vec3(0.0f), Vec3(2.0f));
             t.cart->mesh = b.build("big");
         },
         true},
        {"stopped casting", [](Scene& t) { t.cart->castShadows = false; }, false},
        {"gone", [](Scene& t) { t.at.erase(t.cart); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Each change spoils the scene it is applied to, so every case settles a new one.
        Scene t;
        t.settleBoth();
        c.apply(t);
        EXPECT_EQ(t.framesUntilRedraw(1), 1);
        EXPECT_EQ(t.isMoving(t.cart), c.stillDrawn);
        EXPECT_FALSE(t.isMoving(t.wall));
    }
}

TEST_F(SettledCastersTest, ASlowCreepCountsAsMovingOnceItAddsUp) {
    settleBoth();
    // Four steps add up to kStill, five to 1.25 times it, and rounding in the float sum can decide
    // whether the fourth already counts. The creep is caught only if drift is measured from the
    // settled place, not from the previous frame.
    const float step = SettledCasters::kStill / 4.0f;
    const int redraw = framesUntilRedraw(20, [&] { at[cart].x += step; });
    EXPECT_GE(redraw, 4);
    EXPECT_LE(redraw, 5);
}

}
