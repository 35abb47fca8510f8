/*
 * Declares a component with one field per kind of check and tests those checks at two moments. At
 * load time, a scene with a bad value must yield one problem naming the object and the field. At
 * run time, a bad value set from code is put back to the last good one during the next frame, with
 * a single warning. The load cases are table rows spliced into a scene's JSON, while the live
 * cases write to the fields directly and step the world.
 */
#include "tests/support/HeadlessWorld.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace {

enum class Gait { Walk, Trot, Gallop };

// The unnamed parameter only selects the overload for Gait. The order of the pairs shows in
// messages: an unknown name is answered with "walk", "trot" or "gallop", in this order.
constexpr auto enumNames(Gait) {
    return std::array{std::pair{Gait::Walk, "walk"}, std::pair{Gait::Trot, "trot"},
                      std::pair{Gait::Gallop, "gallop"}};
}

struct Leg {
    float length = 1.0f;
    RECORD(Leg)
};

// The description is built on the first call and shared afterwards. above(0) is strict, so a
// length of 0 is refused.
const engine::RecordInfo& Leg::describe() {
    static const engine::RecordInfo info = engine::RecordBuilder<Leg>().FIELD(length).above(0).build();
    return info;
}

// One field for each kind of check, all fine as they start.
class Checked final : public engine::Component {
    COMPONENT(Checked)

public:
    int lives = 3;
    float speed = 1.0f;
    engine::Vec3 size{1, 1, 1};
    float ratio = 0.5f;
    engine::Ref<engine::GameObject> target;
    std::string label = "x";
    Gait gait = Gait::Walk;
    std::vector<Leg> legs;
    bool tame = true;
    float temper = 0; // only a wild one may have a temper
};

// Each check applies to the FIELD named just before it, so moving a line attaches its check to
// another field. The rule on temper receives the whole component, which lets it read tame as well,
// but a failure is still reported against temper.
const engine::TypeInfo& Checked::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<Checked>()
            .FIELD(lives)
            .range(1, 9)
            .FIELD(speed)
            .atLeast(0)
            .FIELD(size)
            .above(0)
            .FIELD(ratio)
            .range(0, 1)
            .FIELD(target)
            .required()
            .FIELD(label)
            .required()
            .FIELD(gait)
            .FIELD(legs)
            .FIELD(tame)
            .FIELD(temper)
            .check("must stay zero while tame", [](const Checked& c) { return !c.tame || c.temper == 0; })
            .build();
    return info;
}

class FieldChecksTest : public ::testing::Test {
protected:
    // Checked must be registered before a scene names it. The folder is declared above hw because
    // hw is constructed from its path.
    FieldChecksTest() : hw(content.path()) { hw.world().types().add<Checked>(); }
    // The one component's description is {"type": "Checked", "target": "@Pen"} plus `fields`.
    std::vector<std::string> problemsOf(const std::string& fields) {
        // The required target is filled in unless the case sets its own; otherwise each unrelated
        // case would report a second problem. MissingReference passes "target": null, so nothing
        // is added and the key does not appear twice.
        const std::string target =
            fields.find("\"target\"") == std::string::npos ? R"(, "target": "@Pen")" : "";
        return hw.problemsLoading(
            content, "Broken",
            R"({"objects": [{"name": "Pen", "children": [{"name": "Ox", "components": [)"
            R"({"type": "Checked")" +
                target + fields + "}]}]}]}");
    }
    test::TempDir content;
    test::HeadlessWorld hw;
};

struct CheckCase {
    const char* name;
    // Spliced in straight after the type or target entry, so a text that is not empty has to begin
    // with a comma.
    const char* fields; // added to the component's description
    const char* field;  // the field the one problem names; null when it loads
    const char* says;
};

// GoogleTest calls this to print the parameter; without it, a failure would show the struct's raw
// bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadCheckTest : public FieldChecksTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(LoadCheckTest, RefusesWhatTheFieldDeclares) {
    const CheckCase& c = GetParam();
    const auto problems = problemsOf(c.fields);
    // problems[0] is evaluated only when the expectation fails, and then the list is not empty.
    if (!c.field) {
        EXPECT_TRUE(problems.empty()) << problems[0];
        return;
    }
    // The joined string is a temporary, but it lives until the end of the whole call, so its
    // c_str() stays valid there.
    test::expectOneProblemNaming(
        problems, "Broken.json",
        {"object \"Pen/Ox\"", ("field \"Checked." + std::string(c.field) + "\"").c_str(), c.says});
}

// RangeEnds puts three fields on their limits: 9 in 1..9, 0 in 0..1, and a speed of 0, which
// atLeast(0) accepts. OneAxisFlat shows the contrast, as above(0) refuses the 0 in [1, 0, 2]
// although the other two axes pass.
INSTANTIATE_TEST_SUITE_P(
    Declared, LoadCheckTest,
    ::testing::Values(CheckCase{"Defaults", "", nullptr, nullptr},
                      CheckCase{"RangeEnds", R"(, "lives": 9, "ratio": 0, "speed": 0)", nullptr, nullptr},
                      CheckCase{"BelowRange", R"(, "lives": 0)", "lives", "must be within 1..9, got 0"},
                      CheckCase{"AboveRange", R"(, "ratio": 1.25)", "ratio", "must be within 0..1, got 1.25"},
                      CheckCase{"Negative", R"(, "speed": -0.5)", "speed", "must not be negative, got -0.5"},
                      CheckCase{"OneAxisFlat", R"(, "size": [1, 0, 2])", "size",
                                "greater than zero on every axis, got [1, 0, 2]"},
                      CheckCase{"MissingReference", R"(, "target": null)", "target", "is required"},
                      CheckCase{"EmptyString", R"(, "label": "")", "label", "must not be empty"},
                      CheckCase{"EnumByName", R"(, "gait": "gallop")", nullptr, nullptr},
                      CheckCase{"UnknownName", R"(, "gait": "canter")", "gait",
                                R"(must be "walk", "trot" or "gallop", not "canter")"},
                      CheckCase{"EnumNotAString", R"(, "gait": 2)", "gait", "expected one of"},
                      CheckCase{"InsideAList", R"(, "legs": [{"length": 1}, {"length": 0}])",
                                "legs[1].length", "greater than zero"},
                      CheckCase{"AcrossFields", R"(, "tame": true, "temper": 2)", "temper",
                                "must stay zero while tame, got 2"},
                      CheckCase{"AcrossFieldsFine", R"(, "tame": false, "temper": 2)", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldChecksTest, EnumWritesItsName) {
    Checked c;
    c.gait = Gait::Trot;
    // The field is looked up by its member pointer, and no world is needed: writing works on a
    // bare component.
    const engine::FieldInfo* gait = Checked::describe().fieldOf(&Checked::gait);
    ASSERT_NE(gait, nullptr);
    EXPECT_EQ(gait->write(&c), "trot");
}

// A value set from code meets the checks a scene value meets, and a refused one stays refused quietly.
TEST_F(FieldChecksTest, LiveValueIsRefusedWithOneWarning) {
    engine::GameObject& ox = hw.world().createObject("Ox");
    Checked& c = ox.AddComponent<Checked>();
    const auto& lines = hw.world().log().lines();
    // Taken after the component is added, so lines logged during setup do not count. lines is a
    // reference to the live log and sees later entries.
    const std::size_t before = lines.size();
    for (int frame = 0; frame < 50; ++frame) {
        // The bad value is set again each frame, as a faulty script would do, so the warning has
        // fifty chances to repeat.
        c.speed = -1.0f;
        hw.step();
        EXPECT_EQ(c.speed, 1.0f) << "the last good value stays";
    }
    ASSERT_EQ(lines.size(), before + 1) << "one warning, not one a frame";
    EXPECT_EQ(lines.back().level, engine::Log::Level::Warning);
    for (const char* fragment :
         {"object \"Ox\"", "field \"Checked.speed\"", "must not be negative", "keeping 1"})
        EXPECT_NE(lines.back().text.find(fragment), std::string::npos) << lines.back().text;

    c.speed = 4.0f;
    hw.step();
    EXPECT_EQ(c.speed, 4.0f) << "a good value is taken";
    // This second refusal of speed adds no line, even though a good value was accepted in between.
    // The count of before + 2 below is the first speed warning plus the one for lives.
    c.speed = -2.0f;
    hw.step();
    EXPECT_EQ(c.speed, 4.0f) << "and is the one kept from then on";
    c.lives = 0;
    hw.step();
    EXPECT_EQ(c.lives, 3);
    EXPECT_EQ(lines.size(), before + 2) << "each field warns on its own";
    c.temper = 2.0f;
    hw.step();
    EXPECT_EQ(c.temper, 0.0f) << "a rule across fields holds too";
    // Both fields change before the step, so the rule sees them together and temper may keep its
    // 2.
    c.tame = false;
    c.temper = 2.0f;
    hw.step();
    EXPECT_EQ(c.temper, 2.0f);
    Checked& other = hw.world().createObject("Calf").AddComponent<Checked>();
    other.speed = -2.0f;
    hw.step();
    EXPECT_EQ(other.speed, 1.0f);
    // The four lines are speed, lives and temper on Ox, then speed on Calf.
    EXPECT_EQ(lines.size(), before + 4) << "and each object";
}

// A component disabled while a bad value was set is checked again when it comes back; one destroyed
// is let go of.
TEST_F(FieldChecksTest, LiveChecksFollowEnablingAndDestruction) {
    Checked& c = hw.world().createObject("Ox").AddComponent<Checked>();
    // The component was enabled when added, with a ratio of 0.5, yet disabling it drops what was
    // known to be good. That is why 3.0 is warned about below but not replaced.
    c.setEnabled(false);
    c.ratio = 3.0f;
    hw.step();
    EXPECT_EQ(c.ratio, 3.0f) << "nothing watches a disabled component";
    c.setEnabled(true);
    hw.step();
    EXPECT_EQ(c.ratio, 3.0f) << "no good value is known to go back to";
    const std::string& warned = hw.world().log().lines().back().text;
    EXPECT_NE(warned.find("field \"Checked.ratio\""), std::string::npos) << warned;
    // The frame with 0.25 gives the check a good value, so the following 2.0 can be put back to
    // it.
    c.ratio = 0.25f;
    hw.step();
    c.ratio = 2.0f;
    hw.step();
    EXPECT_EQ(c.ratio, 0.25f) << "once one passed, it is kept";
    hw.world().Destroy(c.gameObject());
    hw.step(2);
    Checked& next = hw.world().createObject("Calf").AddComponent<Checked>();
    // Set before this component's first frame, yet 12 goes back to the default 3: the values it
    // had when it was added while enabled already count as good.
    next.lives = 12;
    hw.step();
    EXPECT_EQ(next.lives, 3);
}

}
