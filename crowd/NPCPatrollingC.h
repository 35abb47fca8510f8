#pragma once

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"

#include <memory>
#include <string>
#include <vector>

// A patrolling person: idles, then walks to its waypoints in order or at random, or, with fewer
// than two waypoints, wanders along random headings. While the bull is within DetectRange it runs
// and no longer idles between moves. It tags itself "Enemy", the tag the bull's shots act on.
class NPCPatrollingC final : public engine::Component {
    COMPONENT(NPCPatrollingC)

public:
    std::vector<engine::Ref<engine::GameObject>>
        waypoints;                // the container's children, filled when it first runs
    bool randomWaypoints = false; // pick the next waypoint at random
    float speed = 4.0f;           // units per second; the bull's range sets it
    int state = 0;                // 0 idle, 1 wandering straight, 2 heading for a waypoint
    std::shared_ptr<engine::AnimationClip> movingAnimation; // faded in when a wander or random move starts
    std::shared_ptr<engine::AnimationClip> idleAnimation;   // faded in on going idle
    engine::Ref<engine::GameObject> mainModel;   // carries the clip player and animator; none: own object
    float idleDuration = 2.0f;                   // seconds idle before the next move
    float moveDuration = 3.0f;                   // seconds a wander lasts
    float wait = 0.0f;                           // seconds in the current state
    bool useAnimator = false;                    // drive the animator's "run" instead of the move clips
    int step = 0;                                // the next waypoint of an in-order patrol
    engine::Ref<engine::Animator> animator;      // mainModel's, with useAnimator
    bool freeze = false;                         // while set, stays idle
    engine::Ref<engine::GameObject> headToPoint; // the waypoint being headed for
    float distance = 0.0f;                       // horizontal distance to headToPoint
    std::shared_ptr<engine::AnimationClip> Walk; // gait to a waypoint with the bull out of range
    std::shared_ptr<engine::AnimationClip> Run;  // gait to a waypoint with the bull in range
    float DetectRange = 35.0f;                   // closer than this the bull is in range
    float minispeed = 0.0f;                      // speed with the bull out of range
    float fastspeed = 0.0f;                      // speed with the bull in range
    engine::Ref<engine::GameObject> PlayerC;     // the bull, found when it first runs
    float Dist = 0.0f;                           // distance to the bull, every frame
    engine::Ref<engine::GameObject> myWay;       // the waypoint container
    std::string GetNameWay;                      // name of the waypoint container object
    int ww = 0;                                  // 1 with the bull in range (Run), 0 out of it (Walk)

    // Tags itself, finds the bull and its waypoints.
    void Start() override;
    // Bull range, freeze, move, choose the next move, finish the current one.
    void Update() override;

private:
    void ss();
    void goIdle();
    void randomTurn();
    void randomWaypoint();
    void nextWaypoint();
    // The move and idle clips, or the animator's "run" instead with useAnimator.
    void showMoving(const std::shared_ptr<engine::AnimationClip>& clip, bool moving);
    void crossFade(const std::shared_ptr<engine::AnimationClip>& clip);

    engine::Ref<engine::Animation> clips_;
    engine::Ref<engine::CharacterController> mover_;
};
