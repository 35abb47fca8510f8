/*
 * Builds small meshes in memory with the mesh builder and checks the resulting vertices, indices,
 * bounds and face groups, with no drawing involved. A table of closed shapes runs through one
 * parameterised test: each entry fills a fresh builder, and the built mesh is walked triangle by
 * triangle. The remaining tests cover what the builder carries from call to call, namely colour,
 * transform, texture scale and the open face group, so the order of calls within them matters.
 */
#include "platform/render/MeshBuilder.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using engine::MeshBuilder;
using engine::Vec3;

struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    // Given in the mesh's space, after whatever transform `build` sets: the mirrored prism stands
    // at x = 2 but its inside point is at x = -2.
    Vec3 inside; // a point inside the closed shape
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// ShapeCase for failures to show the shape's name.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosedShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Every face of a closed convex shape must face away from its inside, or back-face culling would
// hide it; the stored normal must agree with the winding.
TEST_P(ClosedShapeTest, FacesPointOutwardAndWindWithTheirNormal) {
    MeshBuilder b;
    GetParam().build(b);
    const auto mesh = b.build("shape");
    // An empty mesh would skip the loop below and pass without checking anything.
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const auto& a = mesh->vertices[mesh->indices[i]];
        const auto& c1 = mesh->vertices[mesh->indices[i + 1]];
        const auto& c2 = mesh->vertices[mesh->indices[i + 2]];
        // A triangle without area would make this a division by zero, and the resulting NaN fails
        // the comparison below, so slivers left in a mesh are caught too.
        const Vec3 winding = glm::normalize(glm::cross(c1.position - a.position, c2.position - a.position));
        EXPECT_NEAR(glm::dot(winding, a.normal), 1.0f, 1e-3f) << "triangle " << i / 3;
        const Vec3 centre = (a.position + c1.position + c2.position) / 3.0f;
        // For the box centred on (1, 2, 3) and 1 high, a top triangle lies at y = 2.5, so the
        // product is 0.5; a normal turned inward would give -0.5.
        EXPECT_GT(glm::dot(a.normal, centre - GetParam().inside), 0.0f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClosedShapeTest,
                         ::testing::Values(ShapeCase{"Box",
                                                     [](MeshBuilder& b) {
                                                         b.box({1, 2, 3}, {2, 1, 4});
                                                     },
                                                     {1, 2, 3}},
                                           ShapeCase{"TaperedBox",
                                                     [](MeshBuilder& b) {
                                                         b.taperedBox({0, 0, 0}, {2, 2}, {0.5f, 1}, 3);
                                                     },
                                                     {0, 1, 0}},
                                           ShapeCase{"Prism",
                                                     [](MeshBuilder& b) {
                                                         b.prism({0, 0, 0}, 1, 0.5f, 2, 7);
                                                     },
                                                     {0, 1, 0}},
                                           ShapeCase{"Cone",
                                                     [](MeshBuilder& b) {
                                                         // A top radius of zero shrinks the upper ring to a
                                                         // point, where cap and side triangles can lose their
                                                         // area.
                                                         b.prism({0, 0, 0}, 1, 0, 2, 6);
                                                     },
                                                     {0, 0.5f, 0}},
                                           ShapeCase{"Ellipsoid",
                                                     [](MeshBuilder& b) {
                                                         b.ellipsoid({0, 1, 0}, {1, 2, 0.5f}, 6, 9);
                                                     },
                                                     {0, 1, 0}},
                                           ShapeCase{"TubeSideways",
                                                     [](MeshBuilder& b) {
                                                         b.tube({0, 0, 0}, {2, 1, 0}, 0.3f, 0.2f, 6);
                                                     },
                                                     {1, 0.5f, 0}},
                                           ShapeCase{"TubeDownwards",
                                                     [](MeshBuilder& b) {
                                                         // An axis parallel to Y is the special case for
                                                         // finding directions across the tube, since its
                                                         // cross product with Y is zero.
                                                         b.tube({0, 0, 0}, {0, -2, 0}, 0.3f, 0.2f, 6);
                                                     },
                                                     {0, -1, 0}},
                                           ShapeCase{"Turned",
                                                     [](MeshBuilder& b) {
                                                         b.setTransform(glm::rotate(engine::Mat4(1.0f), 0.7f,
                                                                                    Vec3(1, 1, 0)));
                                                         b.box({0, 0, 0}, {1, 2, 3});
                                                     },
                                                     {0, 0, 0}},
                                           ShapeCase{"Mirrored",
                                                     [](MeshBuilder& b) {
                                                         // A negative scale on one axis turns the winding
                                                         // round, so the corners must be reordered for the
                                                         // face to keep pointing outward.
                                                         b.setTransform(
                                                             glm::scale(engine::Mat4(1.0f), Vec3(-1, 1, 1)));
                                                         b.prism({2, 0, 0}, 1, 1, 1, 5);
                                                     },
                                                     {-2, 0.5f, 0}}));

TEST(MeshBuilderTest, BoundsAndColoursFollowWhatWasBuilt) {
    MeshBuilder b;
    b.setColor({1.0f, 0.5f, 0.0f, 1.0f});
    b.box({0, 1, 0}, {2, 2, 2});
    // Applies only to what is added afterwards: the first box stays at x = -1 to 1, while the
    // second spans 9.5 to 10.5.
    b.setTransform(glm::translate(engine::Mat4(1.0f), Vec3(10, 0, 0)));
    b.setColor({0.0f, 0.0f, 1.0f, 1.0f});
    b.box({0, 0, 0}, {1, 1, 1});
    const auto mesh = b.build("two");
    // Each bound takes its extreme from either box: the lowest y, -0.5, comes from the second and
    // the highest, 2, from the first.
    EXPECT_EQ(mesh->boundsMin, Vec3(-1, -0.5f, -1));
    EXPECT_EQ(mesh->boundsMax, Vec3(10.5f, 2, 1));
    EXPECT_EQ(mesh->triangleCount(), 24u);
    // Half intensity is 127.5 of 255 and must round up to 128; cutting off the fraction would give
    // 127.
    EXPECT_EQ(mesh->vertices.front().color, glm::u8vec4(255, 128, 0, 255));
    EXPECT_EQ(mesh->vertices.back().color, glm::u8vec4(0, 0, 255, 255));
}

TEST(MeshBuilderTest, TextureScaleIsTheSameOnEveryFace) {
    // A 2 m box at one repeat per metre spans two repeats on every face.
    MeshBuilder b;
    b.setUvScale(1.0f);
    b.box({0, 0, 0}, {2, 2, 2});
    const auto mesh = b.build("box");
    ASSERT_EQ(mesh->vertices.size(), 24u) << "each face shares its four corners";
    // Relies on the box storing its faces one after another, four vertices each, so face 5 is
    // vertices 20 to 23. Only the span is compared, so the texture may start anywhere.
    for (std::size_t f = 0; f < 6; ++f) {
        engine::Vec2 lo(1e9f), hi(-1e9f);
        for (std::size_t v = f * 4; v < f * 4 + 4; ++v) {
            lo = glm::min(lo, mesh->vertices[v].uv);
            hi = glm::max(hi, mesh->vertices[v].uv);
        }
        EXPECT_NEAR(hi.x - lo.x, 2.0f, 1e-5f) << "face " << f;
        EXPECT_NEAR(hi.y - lo.y, 2.0f, 1e-5f) << "face " << f;
    }
}

TEST(MeshBuilderTest, DegenerateTrianglesAreDropped) {
    // They have no normal to light them by.
    MeshBuilder b;
    // Three points on one line, then a tube whose ends coincide and so has no axis.
    b.triangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    b.tube({1, 1, 1}, {1, 1, 1}, 0.5f, 0.5f, 6);
    EXPECT_TRUE(b.empty());
    b.triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(b.build("one")->triangleCount(), 1u);
}

TEST(MeshBuilderTest, FaceGroupsHoldTheirTrianglesAndTheirPlaneInTheMeshsSpace) {
    MeshBuilder b;
    b.box(Vec3(0.0f), Vec3(1.0f)); // drawn from every side
    // A face turned to look along +X and moved 2 m that way while it is built.
    b.setTransform(glm::rotate(glm::translate(engine::Mat4(1.0f), {2.0f, 0.0f, 0.0f}), glm::radians(90.0f),
                               Vec3(0, 1, 0)));
    // Point and normal are given before the transform. The turn takes +Z to +X and leaves the
    // point, which is on the Y axis, in place; the move then brings it to (2, 0.5, 0).
    b.beginFaceGroup({0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.25f);
    b.box({0.0f, 0.5f, 0.05f}, {0.5f, 0.5f, 0.1f});
    b.endFaceGroup();
    b.beginFaceGroup({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.0f); // nothing in it: no group
    b.endFaceGroup();
    const auto mesh = b.build("grouped");
    ASSERT_EQ(mesh->faceGroups.size(), 1u);
    const engine::FaceGroup& g = mesh->faceGroups[0];
    // The ungrouped box comes first with 12 triangles, or 36 indices, so the group starts right
    // after them.
    EXPECT_EQ(g.firstIndex, 36u);
    EXPECT_EQ(g.indexCount, 36u);
    EXPECT_NEAR(glm::distance(g.point, Vec3(2.0f, 0.5f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(g.normal, Vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(g.slack, 0.25f);
    // Every triangle of the group is seen from its side of the plane, none of them from far behind.
    EXPECT_TRUE(g.seenFrom({5.0f, 0.0f, 3.0f}));
    EXPECT_TRUE(g.seenFrom({1.9f, 0.0f, 3.0f})); // a little behind, within the slack
    // Measured along the normal from the plane at x = 2, the three eyes are at 3, -0.1 and -5;
    // only the last is further behind than the slack of 0.25.
    EXPECT_FALSE(g.seenFrom({-3.0f, 0.0f, 0.0f}));
}

TEST(MeshBuilderTest, FaceGroupsThatNestOrStayOpenAreRefused) {
    MeshBuilder nested;
    nested.beginFaceGroup(Vec3(0.0f), {0, 0, 1}, 0.0f);
    // The refused call must leave the first group open, because the triangle below goes into it.
    EXPECT_THROW(nested.beginFaceGroup(Vec3(0.0f), {0, 0, 1}, 0.0f), std::logic_error);
    nested.triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // A refused build must keep the contents too: once the group is closed, the same builder still
    // yields its one group.
    EXPECT_THROW(nested.build("open"), std::logic_error);
    nested.endFaceGroup();
    EXPECT_THROW(nested.endFaceGroup(), std::logic_error);
    EXPECT_EQ(nested.build("closed")->faceGroups.size(), 1u);

    MeshBuilder many;
    for (std::size_t i = 0; i < engine::Mesh::kMaxFaceGroups; ++i) {
        many.beginFaceGroup(Vec3(0.0f), {0, 0, 1}, 0.0f);
        // Each group needs a triangle, as an empty one is not kept and would not count towards the
        // limit.
        many.triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
        many.endFaceGroup();
    }
    // All earlier groups are closed here, so this refusal comes from the limit and not from
    // nesting.
    EXPECT_THROW(many.beginFaceGroup(Vec3(0.0f), {0, 0, 1}, 0.0f), std::logic_error);
}

}
