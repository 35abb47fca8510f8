#include "content/recipes/Animations.h"

#include "platform/anim/ClipBuilder.h"
#include "platform/core/Asset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// Turns follow the model's axes: +X pitches the front down (a hanging leg swings back), +Y turns
// right, +Z rolls to the left.

namespace content {

namespace {
using engine::ClipBuilder;
using engine::Curve;
using engine::Vec3;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

struct Leg {
    const char* upper;
    const char* lower;
};
// In the order the walk sets them down.
constexpr std::array<Leg, 4> kLegs{{{"HindLegL_Upper", "HindLegL_Lower"},
                                    {"FrontLegL_Upper", "FrontLegL_Lower"},
                                    {"HindLegR_Upper", "HindLegR_Lower"},
                                    {"FrontLegR_Upper", "FrontLegR_Lower"}}};
enum LegIndex { HindL, FrontL, HindR, FrontR };

struct Gait {
    float cycle;                 // seconds per stride
    std::array<float, 4> phases; // where in the stride each leg of kLegs is
    float swing;                 // upper legs, degrees either way
    float fold;                  // lower legs, while the foot travels forward
    int beats;                   // body bounces per stride
    float bob;                   // hips up and down
    float flex;                  // spine pitch
    float nod;                   // neck pitch
    float tailLift;
};

// Four-beat walk: each leg a quarter stride after the last.
constexpr Gait kWalk{1.2f, {0.0f, 0.25f, 0.5f, 0.75f}, 18.0f, 30.0f, 2, 0.02f, 1.5f, 4.0f, 0.0f};
// Gallop: the hind legs push off together, the front legs reach out half a stride later.
constexpr Gait kGallop{0.6f, {0.0f, 0.5f, 0.1f, 0.6f}, 38.0f, 60.0f, 1, 0.07f, 6.0f, 8.0f, 45.0f};
// Stepping on the spot while turning: diagonal pairs.
constexpr Gait kStep{1.0f, {0.0f, 0.5f, 0.5f, 0.0f}, 8.0f, 35.0f, 2, 0.01f, 1.0f, 3.0f, 0.0f};

Vec3 pitch(float degrees) {
    return {degrees, 0.0f, 0.0f};
}

// `direction` -1 plays the stride backwards (walking back); the foot still lifts as it travels.
void legs(ClipBuilder& clip, const Gait& g, float direction = 1.0f) {
    for (std::size_t i = 0; i < kLegs.size(); ++i) {
        const float phase = g.phases[i];
        auto angle = [=](float t) { return kTau * (direction * t / g.cycle + phase); };
        clip.turn(kLegs[i].upper, [=](float t) { return Vec3(g.swing * std::sin(angle(t)), 0.0f, 0.0f); });
        // The upper leg swings forward while -cos is positive: that is when the foot is off the ground.
        clip.turn(kLegs[i].lower,
                  [=](float t) { return Vec3(g.fold * std::max(0.0f, -std::cos(angle(t))), 0.0f, 0.0f); });
    }
}

void body(ClipBuilder& clip, const Gait& g) {
    const float beat = g.cycle / static_cast<float>(g.beats);
    clip.shift("Hips", Curve::swing({0.0f, g.bob, 0.0f}, beat, 0.25f));
    clip.turn("Spine", Curve::swing({g.flex, 0.0f, 0.0f}, beat, 0.1f));
    clip.turn("Chest", Curve::swing({0.0f, 0.0f, 1.5f}, g.cycle));
    clip.turn("Neck", Curve::swing({g.nod, 0.0f, 0.0f}, beat, 0.3f));
    clip.turn("Head", Curve::swing({-0.5f * g.nod, 0.0f, 0.0f}, beat, 0.3f));
    clip.turn("Tail1", Curve::swing({6.0f, 8.0f, 0.0f}, g.cycle, 0.0f, {g.tailLift, 0.0f, 0.0f}));
    clip.turn("Tail2", Curve::swing({8.0f, 12.0f, 0.0f}, g.cycle, -0.15f, {0.4f * g.tailLift, 0.0f, 0.0f}));
}

ClipBuilder gait(const char* name, const Gait& g, float length) {
    ClipBuilder clip(name, length, true);
    legs(clip, g);
    body(clip, g);
    return clip;
}

// The head sweeps from side to side once a loop, the neck leading.
void lookRound(ClipBuilder& clip, float length) {
    clip.turn("Neck", Curve::swing({0.0f, 30.0f, 0.0f}, length));
    clip.turn("Head", Curve::swing({0.0f, 22.0f, 4.0f}, length, -0.05f));
}

void idle(engine::AssetRegistry& assets) {
    ClipBuilder clip("bull/Idle", 3.0f, true);
    clip.turn("Spine", Curve::swing({1.5f, 0.0f, 0.0f}, 3.0f));
    clip.turn("Neck", Curve::swing({2.0f, 6.0f, 0.0f}, 3.0f, 0.2f, {4.0f, 0.0f, 0.0f}));
    clip.turn("Head", Curve::swing({0.0f, 8.0f, 0.0f}, 3.0f, 0.3f));
    clip.turn("Jaw", Curve::swing({3.0f, 0.0f, 0.0f}, 0.75f, 0.0f, {3.0f, 0.0f, 0.0f})); // chewing
    clip.turn("Tail1", Curve::swing({0.0f, 18.0f, 0.0f}, 1.5f));
    clip.turn("Tail2", Curve::swing({0.0f, 24.0f, 0.0f}, 1.5f, -0.15f));
    assets.add(clip.build());
}

void turning(engine::AssetRegistry& assets, const char* name, float side) {
    // `side` +1 turns right. The body bends into the turn and leans a little; the tail swings out.
    ClipBuilder clip = gait(name, kStep, kStep.cycle);
    clip.turn("Spine", Vec3(0.0f, side * 8.0f, 0.0f));
    clip.turn("Chest", Vec3(0.0f, side * 6.0f, 0.0f));
    clip.turn("Neck", Vec3(0.0f, side * 14.0f, 0.0f));
    clip.turn("Head", Vec3(0.0f, side * 10.0f, 0.0f));
    clip.turn("Hips", Vec3(0.0f, 0.0f, -side * 3.0f));
    clip.turn("Tail1", Vec3(0.0f, -side * 15.0f, 0.0f));
    assets.add(clip.build());
}

void walkBack(engine::AssetRegistry& assets) {
    Gait back = kWalk;
    back.cycle = 1.4f;
    ClipBuilder clip("bull/Walk Back", back.cycle, true);
    legs(clip, back, -1.0f);
    body(clip, back);
    clip.turn("Neck", pitch(-6.0f)); // head up, watching where it came from
    assets.add(clip.build());
}

void jumping(engine::AssetRegistry& assets) {
    // In the air: front legs tucked, hind legs stretched back, head up; a little kick each loop.
    constexpr float length = 0.5f;
    ClipBuilder clip("bull/loop Jumping", length, true);
    for (LegIndex front : {FrontL, FrontR}) {
        clip.turn(kLegs[front].upper, Curve::swing({4.0f, 0.0f, 0.0f}, length, 0.0f, {-45.0f, 0.0f, 0.0f}));
        clip.turn(kLegs[front].lower, Curve::swing({6.0f, 0.0f, 0.0f}, length, 0.0f, {90.0f, 0.0f, 0.0f}));
    }
    for (LegIndex hind : {HindL, HindR}) {
        clip.turn(kLegs[hind].upper, Curve::swing({4.0f, 0.0f, 0.0f}, length, 0.5f, {35.0f, 0.0f, 0.0f}));
        clip.turn(kLegs[hind].lower, pitch(-10.0f));
    }
    clip.turn("Spine", pitch(-5.0f));
    clip.turn("Neck", pitch(-10.0f));
    clip.turn("Head", pitch(-5.0f));
    clip.turn("Tail1", Curve::swing({8.0f, 0.0f, 0.0f}, length, 0.0f, {60.0f, 0.0f, 0.0f}));
    assets.add(clip.build());
}

// A standing head attack: head down to aim the horns, then tossed up at 0.6 s (when the shot leaves),
// back to standing by 1.45 s, as long as the attack holds the bull.
void attack(engine::AssetRegistry& assets) {
    ClipBuilder clip("bull/Attack", 1.45f, false);
    clip.turn("Neck", Curve::through({{0.0f, {0, 0, 0}},
                                      {0.35f, {35, 0, 0}},
                                      {0.5f, {38, 0, 0}},
                                      {0.6f, {-30, 0, 0}},
                                      {0.85f, {-20, 0, 0}},
                                      {1.45f, {0, 0, 0}}}));
    clip.turn("Head", Curve::through({{0.0f, {0, 0, 0}},
                                      {0.35f, {20, 0, 0}},
                                      {0.5f, {25, 0, 0}},
                                      {0.6f, {-30, 0, 0}},
                                      {0.85f, {-15, 0, 0}},
                                      {1.45f, {0, 0, 0}}}));
    clip.turn("Spine", Curve::through(
                           {{0.0f, {0, 0, 0}}, {0.35f, {6, 0, 0}}, {0.6f, {-6, 0, 0}}, {1.45f, {0, 0, 0}}}));
    clip.turn("Jaw", Curve::through({{0.55f, {0, 0, 0}}, {0.65f, {12, 0, 0}}, {0.9f, {0, 0, 0}}}));
    clip.turn("Tail1", Curve::through({{0.0f, {0, 0, 0}}, {0.6f, {50, 0, 0}}, {1.45f, {0, 0, 0}}}));
    // Front legs brace, hind legs drive the lunge.
    for (LegIndex front : {FrontL, FrontR}) {
        clip.turn(
            kLegs[front].upper,
            Curve::through({{0.0f, {0, 0, 0}}, {0.35f, {-12, 0, 0}}, {0.6f, {8, 0, 0}}, {1.45f, {0, 0, 0}}}));
        clip.turn(kLegs[front].lower,
                  Curve::through({{0.0f, {0, 0, 0}}, {0.35f, {10, 0, 0}}, {0.6f, {0, 0, 0}}}));
    }
    for (LegIndex hind : {HindL, HindR})
        clip.turn(kLegs[hind].upper,
                  Curve::through(
                      {{0.0f, {0, 0, 0}}, {0.35f, {10, 0, 0}}, {0.6f, {-10, 0, 0}}, {1.45f, {0, 0, 0}}}));
    clip.shift(
        "Hips",
        Curve::through(
            {{0.0f, {0, 0, 0}}, {0.35f, {0, -0.06f, -0.05f}}, {0.6f, {0, 0.05f, 0.12f}}, {1.0f, {0, 0, 0}}}));
    assets.add(clip.build());
}

// Head attack at the gallop: the head dips and hooks up and to the left at 0.4 s, when the shot leaves.
void runAttack(engine::AssetRegistry& assets) {
    ClipBuilder clip("bull/Runing Head Attack Left", 0.8f, false);
    legs(clip, kGallop);
    body(clip, kGallop);
    clip.turn("Neck", Curve::through({{0.0f, {0, 0, 0}},
                                      {0.25f, {30, -15, 0}},
                                      {0.4f, {-25, -35, 0}},
                                      {0.6f, {-10, -20, 0}},
                                      {0.8f, {0, 0, 0}}}));
    clip.turn(
        "Head",
        Curve::through({{0.0f, {0, 0, 0}}, {0.25f, {15, 0, 0}}, {0.4f, {-20, -10, 25}}, {0.8f, {0, 0, 0}}}));
    clip.turn("Spine", Curve::through({{0.0f, {0, 0, 0}}, {0.4f, {0, -8, 0}}, {0.8f, {0, 0, 0}}}));
    assets.add(clip.build());
}

// Leaping head attack: a crouch, a leap with the front legs tucked, the head tossed at 0.9 s (when the
// shot leaves), and the landing.
void jumpAttack(engine::AssetRegistry& assets) {
    ClipBuilder clip("bull/Attack Jumping Head", 1.2f, false);
    clip.shift("Hips", Curve::through({{0.0f, {0, 0, 0}},
                                       {0.35f, {0, -0.12f, 0}},
                                       {0.7f, {0, 0.3f, 0.1f}},
                                       {0.95f, {0, 0.1f, 0.15f}},
                                       {1.2f, {0, 0, 0}}}));
    clip.turn("Hips", Curve::through({{0.0f, {0, 0, 0}},
                                      {0.35f, {5, 0, 0}},
                                      {0.6f, {-15, 0, 0}},
                                      {0.95f, {8, 0, 0}},
                                      {1.2f, {0, 0, 0}}}));
    for (LegIndex front : {FrontL, FrontR}) {
        clip.turn(kLegs[front].upper, Curve::through({{0.0f, {0, 0, 0}},
                                                      {0.35f, {-10, 0, 0}},
                                                      {0.6f, {-50, 0, 0}},
                                                      {0.95f, {-15, 0, 0}},
                                                      {1.2f, {0, 0, 0}}}));
        clip.turn(kLegs[front].lower, Curve::through({{0.0f, {0, 0, 0}},
                                                      {0.35f, {20, 0, 0}},
                                                      {0.6f, {90, 0, 0}},
                                                      {0.95f, {10, 0, 0}},
                                                      {1.2f, {0, 0, 0}}}));
    }
    for (LegIndex hind : {HindL, HindR}) {
        clip.turn(kLegs[hind].upper, Curve::through({{0.0f, {0, 0, 0}},
                                                     {0.35f, {15, 0, 0}},
                                                     {0.6f, {40, 0, 0}},
                                                     {0.95f, {5, 0, 0}},
                                                     {1.2f, {0, 0, 0}}}));
        clip.turn(
            kLegs[hind].lower,
            Curve::through({{0.0f, {0, 0, 0}}, {0.35f, {-25, 0, 0}}, {0.6f, {-5, 0, 0}}, {1.2f, {0, 0, 0}}}));
    }
    clip.turn("Neck", Curve::through({{0.0f, {0, 0, 0}},
                                      {0.5f, {-10, 0, 0}},
                                      {0.75f, {35, 0, 0}},
                                      {0.9f, {-30, 0, 0}},
                                      {1.2f, {0, 0, 0}}}));
    clip.turn("Head", Curve::through(
                          {{0.0f, {0, 0, 0}}, {0.75f, {20, 0, 0}}, {0.9f, {-30, 0, 0}}, {1.2f, {0, 0, 0}}}));
    clip.turn("Tail1", Curve::through({{0.0f, {0, 0, 0}}, {0.6f, {55, 0, 0}}, {1.2f, {0, 0, 0}}}));
    assets.add(clip.build());
}
}

void addBullClips(engine::AssetRegistry& assets) {
    idle(assets);
    assets.add(gait("bull/Walk", kWalk, kWalk.cycle).build());
    assets.add(gait("bull/Run", kGallop, kGallop.cycle).build());
    ClipBuilder lookWalk = gait("bull/Walk Look Round", kWalk, 2.0f * kWalk.cycle);
    lookRound(lookWalk, 2.0f * kWalk.cycle);
    assets.add(lookWalk.build());
    ClipBuilder lookRun = gait("bull/Runing Look Round", kGallop, 4.0f * kGallop.cycle);
    lookRound(lookRun, 4.0f * kGallop.cycle);
    assets.add(lookRun.build());
    turning(assets, "bull/Turn Right", 1.0f);
    turning(assets, "bull/Turn Left", -1.0f);
    walkBack(assets);
    jumping(assets);
    attack(assets);
    runAttack(assets);
    jumpAttack(assets);
}

}
