#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <string>

// A civilian that keeps a push direction. Scene assets (animation events) set it by name; nothing in
// the game applies it yet.
class CivlianRunner final : public engine::Component {
    COMPONENT(CivlianRunner)

public:
    std::string sendMsgWhenDead;            // kept for the scenes; unused
    engine::Ref<engine::GameObject> Target; // kept for the scenes; unused
    float a = 0.0f;                         // the push direction, component by component
    float bb = 0.0f;
    float c = 0.0f;
    engine::Vec3 dir{0.0f}; // the same push direction as a vector

    // Each stores its direction in both forms and logs its own name.
    void ForceLeft();
    void ForceForward();
    void ForceJump();

private:
    void store(const engine::Vec3& direction, const char* operation);
};
