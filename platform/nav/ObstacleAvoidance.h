#pragma once

#include <array>
#include <utility>

namespace engine {

// How carefully an agent steers round the others near it. Higher qualities try more velocities (in
// rings of directions, refined over several passes) and look further ahead for neighbours; a crowd's
// cost is mostly this. "None" keeps only the push apart from agents it overlaps.
enum class ObstacleAvoidance { None, Low, Medium, Good, High };

constexpr auto enumNames(ObstacleAvoidance) {
    return std::array{std::pair{ObstacleAvoidance::None, "None"}, std::pair{ObstacleAvoidance::Low, "Low"},
                      std::pair{ObstacleAvoidance::Medium, "Medium"},
                      std::pair{ObstacleAvoidance::Good, "Good"}, std::pair{ObstacleAvoidance::High, "High"}};
}

// What a quality means to the crowd: its avoidance slot, the sampling pattern (directions, rings,
// refining passes) and how far, in radii, the agent looks for neighbours and walls.
struct AvoidanceSettings {
    int slot;
    int divisions;
    int rings;
    int depth;
    float queryRangeInRadii;
    bool optimizeTopology; // re-plans the corridor now and then round what it meets
};

// High is the crowd library's own default sampling; the others come down from it in steps.
inline const AvoidanceSettings& avoidanceSettings(ObstacleAvoidance quality) {
    static constexpr AvoidanceSettings kTable[] = {
        {0, 5, 2, 1, 6.0f, false},  // None (slot unused: avoidance is off)
        {1, 5, 2, 1, 6.0f, false},  // Low
        {2, 5, 2, 2, 8.0f, true},   // Medium
        {3, 7, 2, 3, 12.0f, true},  // Good
        {0, 7, 2, 5, 12.0f, true}}; // High
    return kTable[static_cast<int>(quality)];
}

}
