/*
 * Puts the textures on the shared materials once, in Start, pairing the two lists by index.
 */
#include "crowd/AllySkins.h"

#include "platform/core/Describe.h"

#include <algorithm>

namespace {
constexpr std::size_t kDressedMaterials = 3;
}

const engine::TypeInfo& AllySkins::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<AllySkins>().FIELD(myMaterial).FIELD(myTexture).build();
    return info;
}

void AllySkins::Start() {
    // The shortest of the three sizes wins: two materials and five textures dress two pairs, and
    // no index runs past either list.
    const std::size_t count = std::min({kDressedMaterials, myMaterial.size(), myTexture.size()});
    for (std::size_t i = 0; i < count; ++i)
        if (myMaterial[i]) myMaterial[i]->mainTexture = myTexture[i];
}
