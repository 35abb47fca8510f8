#include "crowd/MentalRunner.h"
#include "crowd/RunEnemy.h"
#include "crowd/Tumble.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "tests/gameflow/PlaceDrive.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace {

using engine::Vec3;

std::string describe(const Vec3& p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return s.str();
}

// Where to stand a person before flinging it at the bounds: from `from` (inside the place, relative to
// its origin) along `towards` until the walls, then back a little.
struct Throw {
    Vec3 from;
    Vec3 towards;
};

std::vector<Throw> throwsFor(const Place& place) {
    const Vec3 x(1, 0, 0), z(0, 0, 1);
    const std::string name = place.name;
    std::vector<Throw> list;
    if (name == "bullring") {
        for (int i = 0; i < 10; ++i) {
            const float a = 0.6283f * static_cast<float>(i);
            list.push_back({Vec3(0.0f), Vec3(std::sin(a), 0.0f, std::cos(a))});
        }
    } else if (name == "streets" || name == "street circuit") {
        // Across each road into the buildings (and, on the circuit, into the wall down its middle),
        // and along the roads to their ends.
        const float side = name == "streets" ? 0.0f : 5.0f;
        for (float along : {-45.0f, -15.0f, 20.0f, 50.0f})
            for (float s : {-1.0f, 1.0f}) {
                list.push_back({along * z + s * side * x, s * x});
                list.push_back({along * z + s * side * x, -s * x});
                list.push_back({along * x + s * side * z, s * z});
                list.push_back({along * x + s * side * z, -s * z});
            }
        for (const Vec3& d : {x, -x, z, -z})
            list.push_back({d * 12.0f + side * (d.x != 0.0f ? z : x), d});
    } else if (name == "race track") {
        for (float along : {-50.0f, -20.0f, 10.0f, 45.0f})
            for (float s : {-1.0f, 1.0f}) {
                list.push_back({Vec3(s * 40.0f, 0.0f, along), x});
                list.push_back({Vec3(s * 40.0f, 0.0f, along), -x});
            }
        list.push_back({Vec3(40.0f, 0.0f, 0.0f), z});
        list.push_back({Vec3(-40.0f, 0.0f, 0.0f), -z});
    }
    return list;
}

Vec3 nearTheWall(const Place& place, const Throw& t) {
    Vec3 p = t.from;
    while (place.inside(p + t.towards * 0.25f) && glm::length(p - t.from) < 200.0f)
        p += t.towards * 0.25f;
    return p - t.towards * 1.2f;
}

class KnockdownBoundsTest : public PlaceDrive {
protected:
    engine::Physics& physics() { return *hw.world().system<engine::Physics>(); }

    // A point of the body that reaches into scenery, or none.
    // The joints are left out for a standing body, whose feet are on the ground.
    std::optional<Vec3> insideScenery(engine::GameObject& person, bool joints) {
        const auto& capsule = *person.GetComponent<engine::CapsuleCollider>();
        const engine::Transform& t = person.transform();
        const Vec3 middle = t.TransformPoint(capsule.center);
        const Vec3 half = t.up() * (capsule.height * 0.5f - capsule.radius);
        for (float k : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
            if (physics().CheckSphere(middle + half * k, capsule.radius * 0.8f)) return middle + half * k;
        if (!joints) return std::nullopt;
        // The limbs too: every joint of the model.
        for (engine::Transform* bone : person.transform().Find("PersonModel")->children())
            if (auto found = jointInside(*bone)) return found;
        return std::nullopt;
    }
    std::optional<Vec3> jointInside(engine::Transform& bone) {
        if (!bone.gameObject().activeInHierarchy()) return std::nullopt; // a flag put away
        if (physics().CheckSphere(bone.position(), 0.03f) || bone.position().y < -0.02f)
            return bone.position();
        for (engine::Transform* child : bone.children())
            if (auto found = jointInside(*child)) return found;
        return std::nullopt;
    }
};

// Crowd runners and flag runners flung at the walls, barriers, stands and buildings of every place,
// as hard as the strongest skin flings them, come to rest clear of them and above the ground, and
// stand up clear of them too.
TEST_F(KnockdownBoundsTest, FlungPeopleSettleClearOfTheScenery) {
    for (const Place& place : places()) {
        SCOPED_TRACE(place.name);
        const std::vector<Throw> throws = throwsFor(place);
        ASSERT_FALSE(throws.empty()) << "a place with nowhere to fling people at its bounds";
        for (const Throw& t : throws)
            ASSERT_TRUE(place.inside(t.from)) << "a throw from " << describe(t.from) << ", outside the place";
        start(place, 0.0f);
        engine::World& world = hw.world();
        engine::GameObject& blow = world.createObject("Blow");
        blow.tag = "Action";
        blow.transform().setPosition(Vec3(0.0f, 300.0f, 0.0f));
        engine::Collider& attack = blow.AddComponent<engine::BoxCollider>();
        attack.isTrigger = true;

        struct Flung {
            engine::GameObject* person;
            Vec3 towards;
        };
        std::vector<Flung> flung;
        int i = 0;
        for (const Throw& t : throws) {
            const char* kind = i++ % 2 ? "FlagRunner" : "CrowdRunner";
            const Vec3 at = place.origin + nearTheWall(place, t);
            engine::GameObject& person =
                world.Instantiate(world.loader().templateNamed(kind), at, engine::lookRotation(-t.towards));
            flung.push_back({&person, t.towards});
        }
        hw.step(3);
        for (const Flung& f : flung) {
            auto* runner = f.person->GetComponent<KnockdownRunner>();
            runner->f_Force = 500.0f;
            blow.transform().setRotation(engine::lookRotation(f.towards));
            if (auto* crowd = f.person->GetComponent<MentalRunner>())
                crowd->OnTriggerEnter(attack);
            else
                f.person->GetComponent<RunEnemy>()->OnTriggerEnter(attack);
            runner->lifeAgain = true; // stays down until the test stands it up
        }
        hw.stepSeconds(5.0);

        for (const Flung& f : flung) {
            const Vec3 middle = f.person->transform().TransformPoint(Vec3(0.0f, 0.9f, 0.0f));
            SCOPED_TRACE(f.person->name + " flung along " + describe(f.towards) + ", lying at " +
                         describe(middle));
            EXPECT_TRUE(f.person->GetComponent<Tumble>()->isDown());
            if (auto inside = insideScenery(*f.person, true))
                ADD_FAILURE() << "lying inside scenery at " << describe(*inside);
            EXPECT_TRUE(place.inside(middle - place.origin)) << "flung out of the place";
        }
        // The bull far away: each gets up where it lies.
        engine::GameObject& far = world.createObject("Far");
        far.transform().setPosition(place.origin + Vec3(0.0f, 0.0f, 1000.0f));
        for (const Flung& f : flung) {
            auto* runner = f.person->GetComponent<KnockdownRunner>();
            runner->Player = &far;
            runner->lifeAgain = false;
        }
        // Each is checked in the frame it stands up; one pushed about by others gets up once it is still.
        std::vector<bool> up(flung.size(), false);
        for (int frame = 0; frame < 60 * 4; ++frame) {
            hw.step();
            for (std::size_t k = 0; k < flung.size(); ++k) {
                engine::GameObject& person = *flung[k].person;
                if (up[k] || person.GetComponent<Tumble>()->isDown()) continue;
                up[k] = true;
                SCOPED_TRACE(person.name + " standing at " + describe(person.transform().position()));
                EXPECT_GT(glm::dot(person.transform().up(), engine::kUp), 0.999f);
                if (auto inside = insideScenery(person, false))
                    ADD_FAILURE() << "standing inside scenery at " << describe(*inside);
            }
        }
        EXPECT_EQ(std::count(up.begin(), up.end(), false), 0) << "still down";
    }
}

}
