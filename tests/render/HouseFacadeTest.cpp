#include "tests/support/HeadlessWorld.h"

#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

// Whether the segment from `from` to `to` passes through the inside of the box for more than a centimetre.
bool crossesBox(const Vec3& from, const Vec3& to, const Vec3& boxMin, const Vec3& boxMax) {
    float enter = 0.0f, leave = 1.0f;
    const Vec3 d = to - from;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (from[axis] <= boxMin[axis] || from[axis] >= boxMax[axis]) return false;
            continue;
        }
        float t0 = (boxMin[axis] - from[axis]) / d[axis], t1 = (boxMax[axis] - from[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return (leave - enter) * glm::length(d) > 0.01f;
}

// The streets' houses as the game places them: every mesh of theirs that has face groups, and the
// solid block of each house's walls, which hides what lies behind it.
class HouseFacadeTest : public ::testing::Test {
protected:
    struct Placed {
        std::string name;
        const engine::Mesh* mesh;
        engine::Mat4 model;
        std::size_t block = 0; // its house's walls
    };
    struct Block {
        engine::Mat4 toLocal;
        Vec3 min, max;
    };

    void SetUp() override {
        engine::GameObject& streets = hw.world().loader().templateNamed("Streets");
        for (engine::MeshRenderer* r : streets.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const engine::Mat4 model = r->transform().localToWorld();
            for (const engine::Mesh* m = r->mesh.get(); m; m = m->lowDetail.get())
                if (!m->faceGroups.empty()) placed.push_back({r->transform().path(), m, model});
            // A house's walls stand on z = 0 .. -depth inside the cornice's overhang of 20 cm, up to the
            // cornice; a little lower here, so that nothing counts as hidden by the overhang.
            const std::string& name = r->mesh ? r->mesh->name : std::string();
            if (name.size() > 6 && name.compare(name.size() - 6, 6, "_walls") == 0) {
                const engine::Mesh& m = *r->mesh;
                blocks.push_back({glm::inverse(model),
                                  {m.boundsMin.x + 0.2f, 0.0f, m.boundsMin.z + 0.2f},
                                  {m.boundsMax.x - 0.2f, m.boundsMax.y - 0.3f, 0.0f}});
            }
        }
        for (Placed& p : placed)
            for (std::size_t b = 0; b < blocks.size(); ++b)
                if (glm::length(Vec3((blocks[b].toLocal * p.model)[3])) < 1e-3f) p.block = b;
    }
    bool crosses(const Block& b, const Vec3& eye, const Vec3& point) const {
        return crossesBox(Vec3(b.toLocal * engine::Vec4(eye, 1.0f)),
                          Vec3(b.toLocal * engine::Vec4(point, 1.0f)), b.min, b.max);
    }
    // Whether a house stands between the eye and the point on house `own` (tried first: most often it).
    bool hidden(const Vec3& eye, const Vec3& point, std::size_t own) const {
        if (crosses(blocks[own], eye, point)) return true;
        for (const Block& b : blocks)
            if (crosses(b, eye, point)) return true;
        return false;
    }
    // Where the play camera goes: along both streets and across their width, low and high.
    static std::vector<Vec3> streetEyes() {
        std::vector<Vec3> eyes;
        for (float along = -62.0f; along <= 62.0f; along += 8.0f)
            for (float across : {-7.0f, 0.0f, 7.0f})
                for (float height : {1.5f, 5.0f}) {
                    eyes.push_back({across, height, along});
                    eyes.push_back({along, height, across});
                }
        return eyes;
    }

    test::HeadlessWorld hw;
    std::vector<Placed> placed;
    std::vector<Block> blocks;
};

TEST_F(HouseFacadeTest, NoFacadeLeftOutCanBeSeenFromTheStreets) {
    ASSERT_GE(blocks.size(), 40u);
    ASSERT_GE(placed.size(), 2 * blocks.size()) << "every house's walls and glass have face groups";
    int leftOut = 0;
    for (const Vec3& eye : streetEyes())
        for (const Placed& p : placed) {
            const Vec3 localEye = Vec3(glm::inverse(p.model) * engine::Vec4(eye, 1.0f));
            for (std::size_t g = 0; g < p.mesh->faceGroups.size(); ++g) {
                const engine::FaceGroup& group = p.mesh->faceGroups[g];
                if (group.seenFrom(localEye)) continue;
                ++leftOut;
                // Every triangle of a group left out faces away from the eye or is hidden behind a
                // house from it: checked at its middle and near each of its corners.
                for (std::uint32_t i = group.firstIndex; i < group.firstIndex + group.indexCount; i += 3) {
                    Vec3 corners[3];
                    for (int k = 0; k < 3; ++k)
                        corners[k] = Vec3(
                            p.model * engine::Vec4(p.mesh->vertices[p.mesh->indices[i + k]].position, 1.0f));
                    const Vec3 normal =
                        glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
                    const Vec3 middle = (corners[0] + corners[1] + corners[2]) / 3.0f;
                    if (glm::dot(eye - middle, normal) <= 0.0f) continue;
                    for (const Vec3& at :
                         {middle, glm::mix(middle, corners[0], 0.9f), glm::mix(middle, corners[1], 0.9f),
                          glm::mix(middle, corners[2], 0.9f)})
                        ASSERT_TRUE(hidden(eye, at, p.block))
                            << p.name << " (" << p.mesh->name << ") face group " << g
                            << " is left out, yet seen from (" << eye.x << ", " << eye.y << ", " << eye.z
                            << ") at (" << at.x << ", " << at.y << ", " << at.z << ")";
                }
            }
        }
    EXPECT_GT(leftOut, 0);
}

TEST_F(HouseFacadeTest, FromTheCrossingNoHousesBackIsDrawn) {
    const Vec3 eye{0.0f, 3.0f, 0.0f};
    for (const Placed& p : placed) {
        const Vec3 localEye = Vec3(glm::inverse(p.model) * engine::Vec4(eye, 1.0f));
        // The back is the group whose face looks along the house's -Z.
        int backs = 0;
        for (const engine::FaceGroup& group : p.mesh->faceGroups)
            if (group.normal.z < -0.99f) {
                ++backs;
                EXPECT_FALSE(group.seenFrom(localEye)) << p.name << " (" << p.mesh->name << ")";
            }
        EXPECT_EQ(backs, 1) << p.name << " (" << p.mesh->name << ")";
    }
}

}
