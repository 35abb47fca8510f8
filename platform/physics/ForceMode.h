#pragma once

namespace engine {

// How AddForce and AddTorque read their argument. Force and Acceleration act over one fixed step;
// Impulse and VelocityChange act at once. Force and Impulse are divided by the mass (or inertia).
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

}
