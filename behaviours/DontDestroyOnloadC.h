#pragma once

#include "platform/core/Component.h"

// Keeps its object when another scene loads. Entering the object's scene again does not make a
// second one: the copy the scene brings goes at once, and the survivor stays.
class DontDestroyOnloadC final : public engine::Component {
    COMPONENT(DontDestroyOnloadC)

public:
    void Awake() override;
};
