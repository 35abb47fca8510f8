/*
 * Picks one colour by hashing the component's sequence number and tints the matching renderers
 * once, on waking.
 */
#include "platform/render/TintVariation.h"

#include "platform/core/Describe.h"
#include "platform/render/MeshRenderer.h"

#include <cstdint>

namespace engine {

namespace {
// splitmix64's finaliser: neighbouring creation numbers land far apart.
std::uint64_t mix(std::uint64_t x) {
    // Unsigned arithmetic wraps modulo 2^64 by definition, and the mixing relies on that.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}

const TypeInfo& TintVariation::describe() {
    static const TypeInfo info =
        TypeBuilder<TintVariation>().FIELD(material).required().FIELD(colors).required().build();
    return info;
}

void TintVariation::Awake() {
    // An empty list has to leave here, since the modulo below would divide by zero.
    if (!material || colors.empty()) return;
    const Color chosen = colors[mix(static_cast<std::uint64_t>(sequence())) % colors.size()];
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true))
        if (r->material == material) r->tint = chosen;
}

}
