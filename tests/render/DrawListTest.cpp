#include "tests/support/HeadlessWorld.h"

#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PoseInterpolator.h"
#include "platform/render/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using engine::Vec3;

// Renderers in a headless world, gathered and grouped as the renderer does before drawing.
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        engine::MeshBuilder b;
        b.box(Vec3(0.0f), Vec3(1.0f));
        cube = b.build("test_cube");
        ball = b.build("test_ball");
    }
    engine::MeshRenderer& renderer(const Vec3& at, std::shared_ptr<engine::Mesh> mesh,
                                   std::shared_ptr<engine::Material> material) {
        engine::GameObject& o = hw.world().createObject("R" + std::to_string(count++));
        o.transform().localPosition = at;
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.material = std::move(material);
        return r;
    }
    // Everything a camera at the origin looking along +Z sees.
    engine::DrawList visible(engine::DrawList::Pass pass = engine::DrawList::Pass::Eye) {
        const engine::Mat4 view = glm::lookAtLH(Vec3(0.0f), engine::kForward, engine::kUp);
        const engine::Frustum frustum(glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) * view);
        engine::DrawList list;
        list.addVisible(engine::gatherDrawItems(hw.world(), poses), frustum, Vec3(0.0f), pass);
        return list;
    }

    test::HeadlessWorld hw;
    engine::PoseInterpolator poses;
    std::shared_ptr<engine::Mesh> cube, ball;
    std::shared_ptr<engine::Material> red =
        std::make_shared<engine::Material>("red", engine::Color{1, 0, 0, 1});
    std::shared_ptr<engine::Material> blue =
        std::make_shared<engine::Material>("blue", engine::Color{0, 0, 1, 1});
    int count = 0;
};

TEST_F(DrawListTest, IdenticalMeshAndMaterialMakeOneInstancedBatch) {
    for (int i = 0; i < 5; ++i)
        renderer({static_cast<float>(i) - 2.0f, 0, 10}, cube, red).tint = {0.1f * static_cast<float>(i), 1, 1,
                                                                           1};
    renderer({0, 2, 10}, cube, blue);
    renderer({0, -2, 10}, ball, red);
    const engine::DrawList list = visible();
    ASSERT_EQ(list.batches().size(), 3u);
    const auto& crowd = list.batches()[0];
    EXPECT_EQ(crowd.mesh, cube);
    EXPECT_EQ(crowd.material, red.get());
    ASSERT_EQ(crowd.instances.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(crowd.instances[i].model[3].x, static_cast<float>(i) - 2.0f);
        EXPECT_FLOAT_EQ(crowd.instances[i].tint.r, 0.1f * static_cast<float>(i));
    }
    EXPECT_EQ(list.batches()[1].material, blue.get());
    EXPECT_EQ(list.batches()[2].mesh, ball);
    EXPECT_EQ(list.instanceCount(), 7u);
}

TEST_F(DrawListTest, LeavesOutWhatCannotBeSeen) {
    renderer({0, 0, 10}, cube, red);
    renderer({0, 0, -10}, cube, red); // behind the camera
    renderer({0, 0, 200}, cube, red); // beyond the far plane
    renderer({0, 0, 10}, cube, red).setEnabled(false);
    renderer({0, 0, 10}, cube, red).gameObject().SetActive(false);
    renderer({0, 0, 10}, nullptr, red); // nothing to draw
    auto& parent = hw.world().createObject("Parent");
    parent.SetActive(false);
    renderer({0, 0, 10}, cube, red).transform().SetParent(&parent.transform());
    EXPECT_EQ(visible().instanceCount(), 1u);
}

TEST_F(DrawListTest, KeepsALargeObjectWhoseMiddleIsOutOfView) {
    // A long wall beside the camera: its centre is behind, its far end in view.
    renderer({3, 0, -5}, cube, red).transform().localScale = {1.0f, 1.0f, 40.0f};
    EXPECT_EQ(visible().instanceCount(), 1u);
}

TEST_F(DrawListTest, LeavesOutWhatIsTooSmallToSeeFromHere) {
    renderer({0, 0, 10}, cube, red).transform().localScale = Vec3(0.02f); // a pixel or two across
    renderer({0, 0, 90}, cube, red).transform().localScale = Vec3(0.4f);
    renderer({0, 0, 90}, cube, red).transform().localScale = Vec3(1.0f);
    EXPECT_EQ(visible().instanceCount(), 2u);
}

TEST_F(DrawListTest, ShadowPassTakesOnlyCasters) {
    renderer({0, 0, 10}, cube, red);
    renderer({1, 0, 10}, cube, red).castShadows = false;
    EXPECT_EQ(visible(engine::DrawList::Pass::Shadow).instanceCount(), 1u);
    EXPECT_EQ(visible(engine::DrawList::Pass::Eye).instanceCount(), 2u);
}

TEST_F(DrawListTest, ARendererWithoutMaterialDrawsWithTheDefault) {
    renderer({0, 0, 10}, cube, nullptr);
    const engine::DrawList list = visible();
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].material, nullptr);
}

TEST_F(DrawListTest, SortedNearestFirstBatchByBatchAndWithinEach) {
    renderer({0, 0, 30}, cube, red);
    renderer({0, 0, 8}, cube, red);
    renderer({0, 0, 20}, cube, red);
    renderer({1, 0, 5}, ball, blue);
    engine::DrawList list = visible();
    list.sortNearestFirst();
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].mesh, ball);
    const auto& cubes = list.batches()[1].instances;
    ASSERT_EQ(cubes.size(), 3u);
    const float nearestFirst[] = {8.0f, 20.0f, 30.0f};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(cubes[i].model[3].z, nearestFirst[i]);
    // What is added afterwards is still drawn.
    list.add(cube, red.get(), engine::Mat4(1.0f), {1, 1, 1, 1});
    EXPECT_EQ(list.instanceCount(), 5u);
}

TEST_F(DrawListTest, WhatTheShadowsReachIsBatchedApartFromWhatTheyDoNot) {
    // Shadows over 20 x 20 m around the point 20 m ahead, the sun straight above.
    const engine::ShadowView area =
        engine::shadowAround({Vec3(0, 0, 20), 10.0f}, Vec3(0.0f, -1.0f, 0.0f), 256, 5.0f);
    renderer({0, 0, 20}, cube, red);    // in the middle
    renderer({0, 0, 30.2f}, cube, red); // its edge reaches over the area's
    renderer({0, 0, 60}, cube, red);    // far beyond
    renderer({12, 0, 20}, cube, red);   // beside it
    engine::DrawList list;
    const engine::Mat4 view = glm::lookAtLH(Vec3(0.0f), engine::kForward, engine::kUp);
    list.addVisible(engine::gatherDrawItems(hw.world(), poses),
                    engine::Frustum(glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) * view),
                    Vec3(0.0f), engine::DrawList::Pass::Eye, &area);
    ASSERT_EQ(list.batches().size(), 2u);
    for (const auto& batch : list.batches()) {
        ASSERT_EQ(batch.instances.size(), 2u) << batch.shadowed;
        for (const auto& instance : batch.instances)
            EXPECT_EQ(batch.shadowed, instance.model[3].z < 40.0f && instance.model[3].x < 1.0f)
                << instance.model[3].x << ", " << instance.model[3].z;
    }
    engine::DrawList unshadowed; // a view without shadows
    unshadowed.addVisible(
        engine::gatherDrawItems(hw.world(), poses),
        engine::Frustum(glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) * view), Vec3(0.0f),
        engine::DrawList::Pass::Eye);
    ASSERT_EQ(unshadowed.batches().size(), 1u);
    EXPECT_FALSE(unshadowed.batches()[0].shadowed);
}

// A plate of three quads side by side across x, each facing -Z (towards a camera at the origin looking
// along +Z): the left and right ones are face groups, the left on the plane facing -Z, the right on one
// facing +X (so it is seen only from its right).
std::shared_ptr<engine::Mesh> groupedPlate() {
    engine::MeshBuilder b;
    const auto quadAt = [&](float x) {
        b.quad({x - 0.5f, -0.5f, 0.0f}, {x - 0.5f, 0.5f, 0.0f}, {x + 0.5f, 0.5f, 0.0f},
               {x + 0.5f, -0.5f, 0.0f});
    };
    b.beginFaceGroup({-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 0.0f);
    quadAt(-1.0f);
    b.endFaceGroup();
    quadAt(0.0f);
    b.beginFaceGroup({1.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.5f); // 30 degrees of slack
    quadAt(1.0f);
    b.endFaceGroup();
    return b.build("grouped_plate");
}

// One item in front of an eye at the origin, through a frustum as wide as a view gets.
engine::DrawList listOf(const engine::MeshRenderer& r, const engine::Mat4& model,
                        engine::DrawList::Pass pass) {
    const engine::Mat4 view = glm::lookAtLH(Vec3(0.0f), engine::kForward, engine::kUp);
    const engine::Frustum frustum(glm::perspectiveLH_NO(glm::radians(170.0f), 1.0f, 0.1f, 500.0f) * view);
    engine::DrawList list;
    list.addVisible(engine::DrawItem{&r, model, Vec3(model[3]), 2.0f}, frustum, Vec3(0.0f), pass);
    return list;
}

TEST_F(DrawListTest, TheEyesPassLeavesOutTheFaceGroupsItStandsBehind) {
    engine::MeshRenderer& r = renderer(Vec3(0.0f), groupedPlate(), red);
    ASSERT_EQ(r.mesh->faceGroups.size(), 2u);
    struct Case {
        Vec3 at;
        float turn; // degrees about +Y
        std::uint32_t hidden;
    };
    // Group 0 faces the eye unless the plate is turned round; the eye is left of group 1's plane
    // (x = 1.5 in the plate's space) by 1.5 m plus the plate's x, seen while within 30 degrees.
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, 0.0f, 0b00},   // 1.5 m behind group 1 at 10 m: within its slack
        {{-8.0f, 0.0f, 10.0f}, 0.0f, 0b00},  // in front of both
        {{8.0f, 0.0f, 10.0f}, 0.0f, 0b10},   // 9.5 m behind group 1 at 14 m: beyond it
        {{0.0f, 0.0f, 1.0f}, 0.0f, 0b10},    // 1.5 m behind at 1.8 m: beyond
        {{0.0f, 0.0f, 10.0f}, 180.0f, 0b01}, // turned round: group 0 faces away, group 1 the eye's side
        {{8.0f, 0.0f, 10.0f}, 180.0f, 0b01},
    };
    for (const Case& c : cases) {
        const engine::Mat4 model =
            glm::rotate(glm::translate(engine::Mat4(1.0f), c.at), glm::radians(c.turn), engine::kUp);
        const engine::DrawList eye = listOf(r, model, engine::DrawList::Pass::Eye);
        ASSERT_EQ(eye.batches().size(), 1u);
        EXPECT_EQ(eye.batches()[0].hiddenFaces, c.hidden) << c.at.x << ", " << c.at.z << " turned " << c.turn;
        // The sun sees the plate from elsewhere: its shadow pass keeps every group.
        const engine::DrawList shadow = listOf(r, model, engine::DrawList::Pass::Shadow);
        ASSERT_EQ(shadow.batches().size(), 1u);
        EXPECT_EQ(shadow.batches()[0].hiddenFaces, 0u);
    }
}

}
