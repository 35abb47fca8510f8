#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// A one-off burst of small pieces thrown out from the object, falling and shrinking away over
// `lifetime` seconds (sparks, dust); the object is destroyed when the last piece is gone.
class ParticleBurst final : public Component {
    COMPONENT(ParticleBurst)

public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int count = 8;
    float speed = 4.0f;    // of the fastest piece; the others get between half and all of it
    float upward = 0.5f;   // 0 throws evenly round, 1 only upwards
    float gravity = 9.81f; // pulling the pieces down, in units per second squared
    float lifetime = 0.5f;
    Vec3 size{0.1f, 0.1f, 0.1f}; // of a piece at the start
    bool alongFlight = false;    // pieces point where they fly (sparks)

    void Start() override;
    void Update() override;

private:
    struct Piece {
        Ref<Transform> transform;
        Vec3 velocity{0.0f};
    };
    std::vector<Piece> pieces_;
    float age_ = 0.0f;
};

}
