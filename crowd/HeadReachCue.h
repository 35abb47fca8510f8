#pragma once

#include "bull/PlayerAnimatorC.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

// Tells a new player when to press the head attack: the cue line shows while a press now would land
// on one of the level's runners, judged where runner and bull will be once the attack has wound up,
// each going on as it goes now. It stays dark while the bull cannot attack, and outside play.
class HeadReachCue final : public engine::Component {
    COMPONENT(HeadReachCue)

public:
    engine::Ref<PlayerAnimatorC> bull;
    engine::Ref<engine::GameObject> runners; // its children are the runners watched
    engine::Ref<engine::Text> cue;
    std::string prompt = "HEAD{ (J)| (X)} NOW!";
    float windUp = 0.6f;   // seconds from the press to the attack's volume
    float nearest = 1.2f;  // the reach, ahead of the bull's middle along its heading
    float farthest = 3.8f; // and out to either side of its line
    float side = 1.1f;

    void Update() override;
    void OnDisable() override;

    // True when a runner `then` (from the bull, once the attack has wound up, in the world) stands in
    // reach of a bull heading `forward`.
    bool inReach(const engine::Vec3& then, const engine::Vec3& forward) const;
    // Where a runner at `from` is once it has gone `distance` along the ground towards the points of
    // `course` in turn (the waypoints it heads for, first the current one); at the last point when the
    // course runs out.
    static engine::Vec3 alongCourse(const engine::Vec3& from, const std::vector<engine::Vec3>& course,
                                    float distance);

private:
    void show(bool on);

    engine::Vec3 lastBull_{0.0f};
    bool placed_ = false;
};
