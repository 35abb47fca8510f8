#pragma once

#include <string>
#include <vector>

namespace engine {

class CollisionLayers;

// Collision layers by number, and which of them meet, as the broadphase filter reads them: layer n is
// bit n of a layer mask. Layer 0 is "Default"; without settings it is the only one and meets itself.
class LayerMatrix {
public:
    static constexpr const char* kDefault = "Default";

    LayerMatrix();
    explicit LayerMatrix(const CollisionLayers& settings);

    // The layer called `name`; -1 when there is none.
    int find(const std::string& name) const;
    // The layers that layer `layer` meets, as a mask.
    unsigned meets(int layer) const { return meets_[static_cast<std::size_t>(layer)]; }
    bool meet(int a, int b) const { return (meets(a) >> b) & 1u; }
    // The names as messages list them: "\"Default\", \"Sensors\"".
    std::string namesText() const;

private:
    std::vector<std::string> names_;
    std::vector<unsigned> meets_;
};

}
