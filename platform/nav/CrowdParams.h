#pragma once

#include <DetourCrowd.h>

namespace engine {

// The crowd settings every agent runs with, from its size and motion limits. Shared with the benchmarks
// so the raw crowd they compare against steers exactly like ours.
inline dtCrowdAgentParams crowdParams(float radius, float height, float speed, float acceleration) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxSpeed = speed;
    p.maxAcceleration = acceleration;
    p.collisionQueryRange = radius * 12.0f;
    p.pathOptimizationRange = radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}
