#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

// Writes every contact report its object receives, as "enter Other", "stay Other", "exit Other" and
// "hit Other" (collision enter), naming the other collider's object.
class ContactLog final : public engine::Component {
    COMPONENT(ContactLog)

public:
    std::vector<std::string> lines;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // How many lines equal `line`.
    long count(const std::string& line) const;
    // The lines without the stays: enters, exits and hits in order.
    std::vector<std::string> changes() const;
};
