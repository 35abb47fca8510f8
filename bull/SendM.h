#pragma once

#include "platform/core/Component.h"

#include <string>

// Relays a named call to every object tagged "Enemy" that enters its trigger volume.
class SendM final : public engine::Component {
    COMPONENT(SendM)

public:
    std::string msgeFunc; // the method called, without argument, on the entering object

    void OnTriggerEnter(engine::Collider& other) override;
};
