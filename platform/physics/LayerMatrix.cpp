/*
 * Numbers the layers in list order after "Default" and keeps, for each, a mask of the layers it
 * meets. Both start out meeting everything, and ignored pairs then clear bits.
 */
#include "platform/physics/LayerMatrix.h"

#include "platform/physics/CollisionLayers.h"

#include <algorithm>

namespace engine {

LayerMatrix::LayerMatrix() : names_{kDefault}, meets_{~0u} {}

LayerMatrix::LayerMatrix(const CollisionLayers& settings) : LayerMatrix() {
    for (const std::string& name : settings.layers)
        if (static_cast<int>(names_.size()) < CollisionLayers::kMaxLayers && find(name) < 0) {
            names_.push_back(name);
            meets_.push_back(~0u);
        }
    for (const LayerPair& pair : settings.ignored) {
        const int a = find(pair.a), b = find(pair.b);
        // A pair with an unknown name is skipped, as -1 would be no valid shift or index.
        if (a < 0 || b < 0) continue;
        // Cleared on both sides to keep the relation symmetric: ignoring layers 1 and 2 clears bit
        // 2 of layer 1 and bit 1 of layer 2.
        meets_[static_cast<std::size_t>(a)] &= ~(1u << b);
        meets_[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
}

int LayerMatrix::find(const std::string& name) const {
    const auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

std::string LayerMatrix::namesText() const {
    std::string text;
    for (const std::string& name : names_)
        text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

}
