#pragma once

#include "platform/nav/ObstacleAvoidance.h"

#include <DetourCrowd.h>

namespace engine {

// The crowd settings every agent runs with, from its size, motion limits and avoidance quality. Shared
// with the benchmarks so the raw crowd they compare against steers exactly like ours.
inline dtCrowdAgentParams crowdParams(float radius, float height, float speed, float acceleration,
                                      ObstacleAvoidance avoidance = ObstacleAvoidance::High) {
    const AvoidanceSettings& a = avoidanceSettings(avoidance);
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxSpeed = speed;
    p.maxAcceleration = acceleration;
    p.collisionQueryRange = radius * a.queryRangeInRadii;
    p.pathOptimizationRange = radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_SEPARATION;
    if (a.optimizeTopology) p.updateFlags |= DT_CROWD_OPTIMIZE_TOPO;
    if (avoidance != ObstacleAvoidance::None) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(a.slot);
    p.queryFilterType = 0;
    return p;
}

// Gives the crowd's avoidance slots the sampling each quality stands for.
inline void setUpAvoidance(dtCrowd& crowd) {
    for (ObstacleAvoidance quality : {ObstacleAvoidance::Low, ObstacleAvoidance::Medium,
                                      ObstacleAvoidance::Good, ObstacleAvoidance::High}) {
        const AvoidanceSettings& a = avoidanceSettings(quality);
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(a.slot);
        params.adaptiveDivs = static_cast<unsigned char>(a.divisions);
        params.adaptiveRings = static_cast<unsigned char>(a.rings);
        params.adaptiveDepth = static_cast<unsigned char>(a.depth);
        crowd.setObstacleAvoidanceParams(a.slot, &params);
    }
}

}
