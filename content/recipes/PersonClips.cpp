#include "content/recipes/Animations.h"

#include "platform/anim/ClipBuilder.h"
#include "platform/core/Asset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// Turns follow the model's axes: +X pitches forward (a hanging arm or leg swings back, a forearm or
// shin folds back), +Y turns right, +Z rolls to the left (a right arm rises out to the side).

namespace content {

namespace {
using engine::ClipBuilder;
using engine::Curve;
using engine::Vec3;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

struct Side {
    const char* upperArm;
    const char* lowerArm;
    const char* hand;
    const char* upperLeg;
    const char* lowerLeg;
    float out;   // the sign of a roll that lifts this arm away from the body
    float phase; // where in the stride this side is
};
constexpr std::array<Side, 2> kSides{{
    {"LeftUpperArm", "LeftLowerArm", "LeftHand", "LeftUpperLeg", "LeftLowerLeg", -1.0f, 0.0f},
    {"RightUpperArm", "RightLowerArm", "RightHand", "RightUpperLeg", "RightLowerLeg", 1.0f, 0.5f},
}};

struct Stride {
    float cycle;    // seconds per stride (a step of each foot)
    float legSwing; // thighs, degrees either way
    float kneeFold; // while the foot travels forward
    float armSwing;
    float elbow; // forearms folded forward
    float lean;  // the body leans into the pace
    float bob;   // hips up and down, twice a stride
};
constexpr Stride kWalk{1.1f, 25.0f, 45.0f, 20.0f, 15.0f, 2.0f, 0.025f};
constexpr Stride kRun{0.7f, 40.0f, 75.0f, 40.0f, 80.0f, 8.0f, 0.05f};
constexpr Stride kSprint{0.5f, 55.0f, 100.0f, 55.0f, 95.0f, 15.0f, 0.07f};

Vec3 pitch(float degrees) {
    return {degrees, 0.0f, 0.0f};
}

void gait(engine::AssetRegistry& assets, const char* name, const Stride& s) {
    ClipBuilder clip(name, s.cycle, true);
    for (const Side& side : kSides) {
        auto angle = [=](float t) { return kTau * (t / s.cycle + side.phase); };
        clip.turn(side.upperLeg, [=](float t) { return pitch(s.legSwing * std::sin(angle(t))); });
        // The thigh swings forward while -cos is positive: the foot is off the ground and the knee folds.
        clip.turn(side.lowerLeg,
                  [=](float t) { return pitch(5.0f + s.kneeFold * std::max(0.0f, -std::cos(angle(t)))); });
        // Each arm swings with the other side's leg.
        clip.turn(side.upperArm,
                  [=](float t) { return Vec3(-s.armSwing * std::sin(angle(t)), 0.0f, side.out * 8.0f); });
        clip.turn(side.lowerArm, pitch(-s.elbow));
    }
    clip.shift("Hips", Curve::swing({0.0f, s.bob, 0.0f}, s.cycle / 2.0f, 0.25f));
    clip.turn("Hips", Curve::swing({0.0f, 5.0f, 0.0f}, s.cycle));
    clip.turn("Spine", pitch(s.lean));
    clip.turn("Chest", Curve::swing({0.0f, -7.0f, 0.0f}, s.cycle)); // shoulders turn against the hips
    clip.turn("Head", pitch(-0.6f * s.lean));                       // eyes stay on the way ahead
    assets.add(clip.build());
}

void idle(engine::AssetRegistry& assets) {
    constexpr float length = 3.0f;
    ClipBuilder clip("person/Idle", length, true);
    clip.turn("Spine", Curve::swing(pitch(1.5f), length));
    clip.turn("Chest", Curve::swing(pitch(1.0f), length, 0.1f));
    clip.turn("Head", Curve::swing({0.0f, 6.0f, 0.0f}, length, 0.2f));
    clip.shift("Hips", Curve::swing({0.01f, 0.0f, 0.0f}, length));
    for (const Side& side : kSides)
        clip.turn(side.upperArm,
                  Curve::swing({0.0f, 0.0f, side.out * 1.5f}, length, 0.0f, {0.0f, 0.0f, side.out * 4.0f}));
    assets.add(clip.build());
}

// Both arms up in a V, pumping, while the body bounces at the knees and looks up.
void cheer(engine::AssetRegistry& assets) {
    constexpr float length = 0.8f;
    ClipBuilder clip("person/IdleCheer", length, true);
    auto beat = [](float t) { return std::sin(kTau * t / length); };
    for (const Side& side : kSides) {
        clip.turn(side.upperArm,
                  [=](float t) { return Vec3(-10.0f, 0.0f, side.out * (150.0f + 15.0f * beat(t))); });
        clip.turn(side.lowerArm, [=](float t) { return pitch(-25.0f - 20.0f * beat(t)); });
        clip.turn(side.hand, Curve::swing({0.0f, 0.0f, side.out * 20.0f}, length / 2.0f));
        // Down at the knees while the arms come down.
        clip.turn(side.upperLeg, [=](float t) { return pitch(-10.0f * (1.0f - beat(t))); });
        clip.turn(side.lowerLeg, [=](float t) { return pitch(20.0f * (1.0f - beat(t))); });
    }
    clip.shift("Hips", [=](float t) { return Vec3(0.0f, -0.04f * (1.0f - beat(t)), 0.0f); });
    clip.turn("Spine", pitch(-4.0f));
    clip.turn("Head", Curve::swing(pitch(4.0f), length, 0.0f, pitch(-12.0f)));
    assets.add(clip.build());
}

// Struck: doubled over for a moment, then limp, the arms and legs lying along the body so that no
// joint reaches out of the capsule that holds it, whichever side it comes to rest on. The body itself
// turns under physics while it tumbles (see Tumble), so the clip leaves the hips where they are.
void dead(engine::AssetRegistry& assets) {
    ClipBuilder clip("person/Dead", 1.0f, false);
    clip.turn("Spine",
              Curve::through({{0.0f, pitch(0)}, {0.15f, pitch(25)}, {0.6f, pitch(5)}, {1.0f, pitch(3)}}));
    clip.turn("Chest", Curve::through({{0.0f, pitch(0)}, {0.15f, pitch(10)}, {0.6f, pitch(-3)}}));
    clip.turn("Head",
              Curve::through({{0.0f, pitch(0)}, {0.15f, pitch(20)}, {0.6f, pitch(-12)}, {1.0f, pitch(-8)}}));
    for (const Side& side : kSides) {
        clip.turn(side.upperArm, Curve::through({{0.0f, {0, 0, 0}},
                                                 {0.15f, {-50, 0, side.out * 15}},
                                                 {0.6f, {-15, 0, side.out * 14}},
                                                 {1.0f, {-8, 0, side.out * 10}}}));
        clip.turn(side.lowerArm, Curve::through({{0.0f, pitch(0)}, {0.15f, pitch(-60)}, {1.0f, pitch(-20)}}));
        clip.turn(
            side.upperLeg,
            Curve::through({{0.0f, pitch(0)}, {0.15f, pitch(-40)}, {0.6f, pitch(-12)}, {1.0f, pitch(-6)}}));
        clip.turn(
            side.lowerLeg,
            Curve::through({{0.0f, pitch(0)}, {0.15f, pitch(60)}, {0.6f, pitch(20)}, {1.0f, pitch(12)}}));
    }
    assets.add(clip.build());
}

// A crouch, a spring with the arms thrown up, one full turn backwards tucked, and the landing.
void backFlip(engine::AssetRegistry& assets) {
    ClipBuilder clip("person/Back Flip", 1.0f, false);
    clip.turn("Hips", Curve::through({{0.0f, pitch(0)},
                                      {0.15f, pitch(15)},
                                      {0.3f, pitch(-30)},
                                      {0.55f, pitch(-180)},
                                      {0.8f, pitch(-330)},
                                      {0.95f, pitch(-360)}}));
    clip.shift("Hips", Curve::through({{0.0f, {0, 0, 0}},
                                       {0.15f, {0, -0.25f, 0}},
                                       {0.3f, {0, 0.15f, 0}},
                                       {0.55f, {0, 0.7f, 0}},
                                       {0.8f, {0, 0.35f, 0}},
                                       {0.95f, {0, -0.1f, 0}},
                                       {1.0f, {0, 0, 0}}}));
    clip.turn("Head", Curve::through({{0.0f, pitch(0)}, {0.3f, pitch(-25)}, {0.8f, pitch(0)}}));
    for (const Side& side : kSides) {
        clip.turn(side.upperLeg, Curve::through({{0.0f, pitch(0)},
                                                 {0.15f, pitch(-50)},
                                                 {0.3f, pitch(0)},
                                                 {0.45f, pitch(-110)},
                                                 {0.7f, pitch(-110)},
                                                 {0.9f, pitch(-40)},
                                                 {1.0f, pitch(0)}}));
        clip.turn(side.lowerLeg, Curve::through({{0.0f, pitch(0)},
                                                 {0.15f, pitch(90)},
                                                 {0.3f, pitch(5)},
                                                 {0.45f, pitch(120)},
                                                 {0.7f, pitch(120)},
                                                 {0.9f, pitch(40)},
                                                 {1.0f, pitch(0)}}));
        clip.turn(side.upperArm, Curve::through({{0.0f, pitch(0)},
                                                 {0.15f, pitch(40)},
                                                 {0.3f, pitch(-170)},
                                                 {0.6f, pitch(-120)},
                                                 {0.9f, pitch(-40)},
                                                 {1.0f, pitch(0)}}));
        clip.turn(side.lowerArm, Curve::through({{0.0f, pitch(0)}, {0.3f, pitch(-10)}, {1.0f, pitch(0)}}));
    }
    assets.add(clip.build());
}
}

void addPersonClips(engine::AssetRegistry& assets) {
    idle(assets);
    cheer(assets);
    gait(assets, "person/Walk", kWalk);
    gait(assets, "person/Run", kRun);
    gait(assets, "person/Sprint", kSprint);
    dead(assets);
    backFlip(assets);
}

}
