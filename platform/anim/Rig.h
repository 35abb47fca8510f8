#pragma once

#include "platform/anim/Pose.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <string>
#include <vector>

namespace engine {

// The bones one player poses, found by name below its root, each with the rest pose it had when it
// was found. Posing always starts again from the rest pose, so whatever else set a bone since the
// last pose (a LateUpdate arm pose) lasts one frame only.
class Rig {
public:
    Rig() = default;
    // A copy serves the object it is copied onto: it keeps the rest poses and finds its own bones.
    Rig(const Rig& other);
    Rig& operator=(const Rig& other);

    // The first bone called `name` at or below `root`, depth first; null when there is none.
    static Transform* find(Transform& root, const std::string& name);

    // The slot of bone `name`; a name keeps its slot.
    std::size_t slot(const std::string& name);
    std::size_t size() const { return bones_.size(); }
    // Finds the bones of slots added since the last call below `root`, noting their rest poses.
    void bind(Transform& root);
    // The bone in `slot`; null when the model has none or it was not bound yet.
    Transform* bone(std::size_t slot) const { return slot < bound_ ? bones_[slot].transform.get() : nullptr; }
    // Sets every bound bone to its rest pose moved by its offset in `pose`.
    void apply(const Pose& pose) const;

private:
    struct Bone {
        std::string name;
        Ref<Transform> transform;
        bool hasRest = false;
        Vec3 restPosition{0.0f};
        Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<Bone> bones_;
    std::size_t bound_ = 0; // slots below this were looked up
};

}
