/*
 * Describes the layer settings to the type system, validates them, and hands them to the physics
 * scene while the component is enabled. Validation checks the names first, then builds a
 * LayerMatrix from them to look up both sides of each ignored pair.
 */
#include "platform/physics/CollisionLayers.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"

#include <algorithm>

namespace engine {

const RecordInfo& LayerPair::describe() {
    static const RecordInfo info = RecordBuilder<LayerPair>().FIELD(a).required().FIELD(b).required().build();
    return info;
}

const TypeInfo& CollisionLayers::describe() {
    static const TypeInfo info =
        TypeBuilder<CollisionLayers>()
            .FIELD(layers)
            .FIELD(ignored)
            .validate([](CollisionLayers& c, ValidationContext& v) {
                // "Default" takes one of the 24 places, so 23 names pass and a list of 24 fails
                // with 24 + 1 > 24.
                if (static_cast<int>(c.layers.size()) + 1 > kMaxLayers)
                    v.error("layers", "at most " + std::to_string(kMaxLayers - 1) + " layers besides \"" +
                                          LayerMatrix::kDefault + "\"");
                for (std::size_t i = 0; i < c.layers.size(); ++i) {
                    const std::string& name = c.layers[i];
                    const std::string at = "layers[" + std::to_string(i) + "]";
                    // Only the entries before i are searched, so of {"A", "B", "A"} the later one,
                    // layers[2], is reported.
                    if (name.empty() || name == LayerMatrix::kDefault)
                        v.error(at, "\"" + name + "\" cannot name a layer of its own");
                    else if (std::find(c.layers.begin(), c.layers.begin() + static_cast<long>(i), name) !=
                             c.layers.begin() + static_cast<long>(i))
                        v.error(at, "\"" + name + "\" is listed twice");
                }
                // Building the matrix from a faulty list works here, because its constructor skips
                // repeated and surplus names.
                const LayerMatrix matrix(c);
                for (std::size_t i = 0; i < c.ignored.size(); ++i)
                    for (const std::string* name : {&c.ignored[i].a, &c.ignored[i].b})
                        if (matrix.find(*name) < 0)
                            v.error("ignored[" + std::to_string(i) + "]",
                                    "no layer \"" + *name + "\" (the layers are " + matrix.namesText() + ")");
            })
            .build();
    return info;
}

void CollisionLayers::OnEnable() {
    if (auto* physics = world().system<Physics>()) physics->scene().setLayers(this);
}

void CollisionLayers::OnDisable() {
    // The scene keeps a pointer to this component, so it has to be given back before the component
    // goes.
    if (auto* physics = world().system<Physics>()) physics->scene().unsetLayers(this);
}

}
