/*
 * Creates all its pieces at the start, each an object with its own mesh renderer and a random
 * velocity, then moves them by hand every frame. One age is shared by the whole burst, so all
 * pieces shrink together and end at the same moment, when the burst destroys its own object.
 */
#include "platform/render/ParticleBurst.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

const TypeInfo& ParticleBurst::describe() {
    static const TypeInfo info = TypeBuilder<ParticleBurst>("ParticleBurst")
                                     .field("mesh", &ParticleBurst::mesh)
                                     .field("material", &ParticleBurst::material)
                                     .field("color", &ParticleBurst::color)
                                     .field("count", &ParticleBurst::count)
                                     .field("speed", &ParticleBurst::speed)
                                     .field("upward", &ParticleBurst::upward)
                                     .field("gravity", &ParticleBurst::gravity)
                                     .field("lifetime", &ParticleBurst::lifetime)
                                     .field("size", &ParticleBurst::size)
                                     .field("alongFlight", &ParticleBurst::alongFlight)
                                     .build();
    return info;
}

void ParticleBurst::Start() {
    Random& random = world().random();
    for (int i = 0; i < std::max(count, 0); ++i) {
        GameObject& o = world().createObject(gameObject().name + " piece", &transform());
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material = material;
        r.tint = color;
        r.castShadows = false;
        // A direction on the upper part of the sphere, as far down as `upward` allows.
        const float around = random.Range(0.0f, 6.2831853f);
        // `upward` sets the lowest allowed rise: 0 gives -1 to 1, 0.5 gives 0 to 1, and 1 leaves
        // only straight up. `flat` then makes the direction unit length: rise 0.6 goes with 0.8
        // sideways.
        const float rise = random.Range(2.0f * std::clamp(upward, 0.0f, 1.0f) - 1.0f, 1.0f);
        const float flat = std::sqrt(std::max(0.0f, 1.0f - rise * rise));
        const Vec3 direction{std::cos(around) * flat, rise, std::sin(around) * flat};
        pieces_.push_back({&o.transform(), direction * speed * random.Range(0.5f, 1.0f)});
        o.transform().localScale = size;
    }
    // A burst with no duration or no pieces has nothing to show, so its object goes at once.
    if (lifetime <= 0.0f || pieces_.empty()) world().Destroy(gameObject());
}

void ParticleBurst::Update() {
    const float dt = world().time().deltaTime;
    age_ += dt;
    if (age_ >= lifetime) {
        world().Destroy(gameObject());
        return;
    }
    // The return above keeps this fraction above 0. It falls linearly: at age 0.125 of a 0.5
    // second lifetime, pieces have 0.75 of their starting size.
    const float left = 1.0f - age_ / lifetime;
    for (Piece& p : pieces_) {
        if (!p.transform) continue;
        p.velocity.y -= gravity * dt;
        p.transform->setPosition(p.transform->position() + p.velocity * dt);
        p.transform->localScale = size * left;
        const float fast = glm::length(p.velocity);
        // A piece that is almost still has no direction to face, and one within about 8 degrees of
        // vertical is too close to the up axis for a steady roll; both keep their last rotation.
        if (alongFlight && fast > 1e-3f && std::abs(p.velocity.y) < 0.99f * fast)
            p.transform->LookAt(p.transform->position() + p.velocity);
    }
}

}
