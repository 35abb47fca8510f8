/*
 * Checks the live field rules of the platform's own components through one generic test. Each
 * table row names a component type, a field, a bad JSON value and part of the expected warning.
 * The test creates the component by name, writes the bad value through the field's reader before
 * each of ten frames, and compares the field as JSON after each frame. Adding a row is enough to
 * cover another field.
 */
#include "tests/support/HeadlessWorld.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Sets a field from JSON as the inspector and scripts do, through the field's own reader.
class PlainReader final : public engine::FieldReader {
public:
    // Throwing makes a value that cannot be read at all fail the test, instead of passing as a
    // refused one. Because it never returns, findTemplate below needs no return statement.
    [[noreturn]] void fail(const std::string& message) override { throw std::runtime_error(message); }
    void deferReference(const std::string&, RefTarget) override { fail("no references here"); }
    std::shared_ptr<engine::Asset> findAsset(const std::string&) override { return nullptr; }
    engine::GameObject* findTemplate(const std::string&) override { fail("no templates here"); }
    void pushField(const std::string&) override {}
    void popField() override {}
};

struct KindCase {
    const char* type;
    const char* field;
    // Must be well-formed and of the field's own type, since the point is a value that can be read
    // but breaks the field's rule.
    const char* bad;  // JSON
    const char* says; // in the warning
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.type << "." << c.field;
}

class LiveFieldKindsTest : public ::testing::TestWithParam<KindCase> {
protected:
    test::HeadlessWorld hw;
};

// Every described component with checked fields refuses a bad live value: the value in force before
// stays, and one warning names the object, the component and the field, however often it is set.
TEST_P(LiveFieldKindsTest, ABadLiveValueIsRefusedWithOneWarning) {
    const KindCase& c = GetParam();
    const engine::TypeInfo* type = hw.world().types().find(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    engine::GameObject& holder = hw.world().createObject("Holder");
    engine::Component& component = holder.addComponent(type->create());
    // The field may be declared by a base type, so findField also reports which type declares it.
    // That type's self() then yields the pointer that read and write expect; passing the
    // component's address directly could point at the wrong part of the object.
    const engine::TypeInfo* declaring = nullptr;
    const engine::FieldInfo* field = type->findField(c.field, &declaring);
    ASSERT_NE(field, nullptr) << c.field;
    void* self = declaring->self(&component);
    hw.step();
    // The value is kept as JSON, so one comparison serves numbers and vectors alike. It is taken
    // after a first frame, when the component has settled.
    const engine::Json good = field->write(self);
    const auto& lines = hw.world().log().lines();
    const std::size_t before = lines.size();
    PlainReader reader;
    for (int frame = 0; frame < 10; ++frame) {
        field->read(self, engine::Json::parse(c.bad), reader);
        hw.step();
        ASSERT_EQ(field->write(self), good) << "frame " << frame;
    }
    // Ten refusals must leave one line. This is an assertion because the checks below read the
    // last line and would otherwise look at an unrelated one.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back().level, engine::Log::Level::Warning);
    // The warning has to name the component's own type, the one from the table, whichever type
    // declares the field.
    for (const std::string& fragment :
         {std::string("object \"Holder\""), "field \"" + std::string(c.type) + "." + c.field + "\"",
          std::string(c.says)})
        EXPECT_NE(lines.back().text.find(fragment), std::string::npos) << lines.back().text;
}

// The rows include values on open limits: a mass of 0 and a field of view of 180 are refused,
// although they sit exactly on the edge. [1, 0, 1] fails through a single flat axis.
INSTANTIATE_TEST_SUITE_P(Kinds, LiveFieldKindsTest,
                         ::testing::Values(KindCase{"Rigidbody", "mass", "0", "must be greater than zero"},
                                           KindCase{"Rigidbody", "drag", "-1", "must not be negative"},
                                           KindCase{"BoxCollider", "size", "[1, 0, 1]", "greater than zero"},
                                           KindCase{"SphereCollider", "radius", "-0.5", "greater than zero"},
                                           KindCase{"CapsuleCollider", "height", "0", "greater than zero"},
                                           KindCase{"NavMeshAgent", "speed", "-3", "must not be negative"},
                                           KindCase{"NavMeshAgent", "radius", "0", "greater than zero"},
                                           KindCase{"AudioSource", "volume", "1.5", "within 0..1"},
                                           KindCase{"Camera", "fieldOfView", "180", "between 0 and 180"},
                                           KindCase{"Animator", "speed", "-1", "must not be negative"},
                                           KindCase{"Light", "intensity", "-2", "must not be negative"}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the dot that PrintTo uses cannot serve here. The field is
                             // included because some types have two rows, such as Rigidbody_mass
                             // and Rigidbody_drag.
                             return std::string(info.param.type) + "_" + info.param.field;
                         });

}
