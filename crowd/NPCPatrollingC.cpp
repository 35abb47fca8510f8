/*
 * Moves a person as a small state machine: idle, straight wander, or heading for a waypoint. Each
 * update sets speed, durations and gait from the bull's distance, goes idle and stops there if
 * frozen, and otherwise moves along the present heading. It then starts a new move when the idle
 * time is up, and last checks whether the current move is over. The timer in wait restarts
 * whenever the state changes.
 */
#include "crowd/NPCPatrollingC.h"

#include "behaviours/GlobalConditionC.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

namespace {
constexpr float kCrossFadeSeconds = 0.2f;
// Arrival at a waypoint, measured horizontally. Compared in double precision: a float distance that
// rounds to 0.2 from above has not arrived.
constexpr double kArrivalDistance = 0.2;
// The bull being around (in range or not) sets how long moves last.
constexpr float kMoveSecondsWithBull = 5.0f;
constexpr float kIdleSecondsOutOfRange = 3.5f;
}

const engine::TypeInfo& NPCPatrollingC::describe() {
    using N = NPCPatrollingC;
    static const engine::TypeInfo info = engine::TypeBuilder<N>()
                                             .FIELD(waypoints)
                                             .FIELD(randomWaypoints)
                                             .FIELD(speed)
                                             .FIELD(movingAnimation)
                                             .FIELD(idleAnimation)
                                             .FIELD(mainModel)
                                             .FIELD(idleDuration)
                                             .FIELD(moveDuration)
                                             .FIELD(useAnimator)
                                             .FIELD(freeze)
                                             .FIELD(Walk)
                                             .FIELD(Run)
                                             .FIELD(DetectRange)
                                             .FIELD(minispeed)
                                             .FIELD(fastspeed)
                                             .FIELD(Dist)
                                             .FIELD(GetNameWay)
                                             .FIELD(ww)
                                             .build();
    return info;
}

void NPCPatrollingC::Start() {
    gameObject().tag = "Enemy";
    // Must be filled before the lookups below, which go through mainModel.
    if (!mainModel) mainModel = &gameObject();
    if (useAnimator && !animator) animator = mainModel->GetComponent<engine::Animator>();
    clips_ = mainModel->GetComponent<engine::Animation>();
    mover_ = gameObject().GetComponent<engine::CharacterController>();
    PlayerC = world().FindWithTag("Player");
    myWay = world().Find(GetNameWay);
    // Whatever the scene listed is replaced; with no container the list stays empty and the person
    // wanders.
    waypoints.clear();
    if (myWay)
        for (engine::Transform* child : myWay->transform().children())
            waypoints.emplace_back(&child->gameObject());
}

void NPCPatrollingC::Update() {
    const float dt = world().time().deltaTime;
    // With no bull found, speed and both durations keep the values they were given, and ss does
    // not run.
    if (PlayerC) {
        Dist = glm::distance(transform().position(), PlayerC->transform().position());
        // At exactly DetectRange neither branch runs and the last settings hold. With a range of
        // 35, a distance of 34.9 means running and 35.1 walking.
        if (Dist < DetectRange) {
            speed = fastspeed;
            // Zero idle time lets the update after an arrival start the next move at once.
            idleDuration = 0.0f;
            moveDuration = kMoveSecondsWithBull;
            ww = 1;
            ss();
        } else if (Dist > DetectRange) {
            ww = 0;
            speed = minispeed;
            idleDuration = kIdleSecondsOutOfRange;
            moveDuration = kMoveSecondsWithBull;
            ss();
        }
    }
    // Each frozen frame puts wait back to 0, so the full idle time runs after release. An in-order
    // patrol then goes on with the waypoint after the interrupted one.
    if (freeze || GlobalConditionC::freezeAll) {
        goIdle();
        return;
    }
    // Along last frame's heading; the turn toward a waypoint comes below.
    if ((state == 1 || state == 2) && mover_) mover_->Move(transform().forward() * speed * dt);
    if (wait >= idleDuration && state == 0) {
        if (waypoints.size() < 2)
            randomTurn();
        else if (randomWaypoints)
            randomWaypoint();
        else
            nextWaypoint();
    }
    if (state == 1 && wait >= moveDuration) {
        goIdle();
        // Replaces the 0 from goIdle, so this frame counts toward the idle time.
        wait = dt;
    } else if (state == 2 && headToPoint) {
        const engine::Vec3 here = transform().position();
        const engine::Vec3 point = headToPoint->transform().position();
        // The waypoint taken at the person's own height, so a height difference neither tilts the
        // turn nor adds to the distance: a point 3 units away and 4 units up is at distance 3, not
        // 5.
        const engine::Vec3 level{point.x, here.y, point.z};
        transform().LookAt(level);
        distance = glm::distance(here, level);
        // The float nearest to 0.2 is about 0.200000003, so it does not yet count as arrived.
        if (static_cast<double>(distance) <= kArrivalDistance) {
            goIdle();
            wait = dt;
        } else {
            wait += dt;
        }
    } else {
        wait += dt;
    }
}

// Acts only on the way to a waypoint; a wander keeps the clip it started with.
void NPCPatrollingC::ss() {
    if (state != 2) return;
    if (ww == 0)
        crossFade(Walk);
    else if (ww == 1)
        crossFade(Run);
}

void NPCPatrollingC::goIdle() {
    showMoving(idleAnimation, false);
    wait = 0.0f;
    state = 0;
}

void NPCPatrollingC::randomTurn() {
    const int heading = world().random().Range(0, 360);
    const engine::Vec3 euler = transform().eulerAngles();
    transform().setEulerAngles({euler.x, static_cast<float>(heading), euler.z});
    showMoving(movingAnimation, true);
    wait = 0.0f;
    state = 1;
}

void NPCPatrollingC::randomWaypoint() {
    // May draw the waypoint just reached, which then counts as reached at once.
    headToPoint = waypoints[world().random().Range(0, static_cast<int>(waypoints.size()))];
    showMoving(movingAnimation, true);
    wait = 0.0f;
    state = 2;
}

// The step moves on when setting out, not on arrival: three waypoints give 0, 1, 2, 0. Update
// comes here only with at least two waypoints.
void NPCPatrollingC::nextWaypoint() {
    headToPoint = waypoints[step];
    // No clip here: the gait update fades in Walk or Run.
    if (useAnimator && animator) animator->SetBool("run", true);
    wait = 0.0f;
    state = 2;
    step = step < static_cast<int>(waypoints.size()) - 1 ? step + 1 : 0;
}

void NPCPatrollingC::showMoving(const std::shared_ptr<engine::AnimationClip>& clip, bool moving) {
    if (useAnimator) {
        if (animator) animator->SetBool("run", moving);
    } else {
        crossFade(clip);
    }
}

// The clip is asked for by its name; without a clip or a clip player nothing changes.
void NPCPatrollingC::crossFade(const std::shared_ptr<engine::AnimationClip>& clip) {
    if (clip && clips_) clips_->CrossFade(clip->name, kCrossFadeSeconds);
}
