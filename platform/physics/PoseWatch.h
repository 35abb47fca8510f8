#pragma once

#include "platform/core/Transform.h"

#include <vector>

namespace engine {

// Notices that an object may have moved without working out where it now is: it keeps the local
// placement of the object and of each object above it, and the chain of parents, as last seen. Any
// write to one of them (a teleport, a move of a parent, a new parent) shows; only then is the world
// placement worth computing. Transforms that are gone are never reached: the chain is walked from the
// object itself, and stored pointers are only compared.
class PoseWatch {
public:
    void take(const Transform& transform) {
        links_.clear();
        for (const Transform* t = &transform; t; t = t->parent())
            links_.push_back({t, t->localPosition, t->localRotation, t->localScale});
    }
    bool changed(const Transform& transform) const {
        const Transform* t = &transform;
        for (const Link& link : links_) {
            if (t != link.transform || t->localPosition != link.position ||
                t->localRotation != link.rotation || t->localScale != link.scale)
                return true;
            t = t->parent();
        }
        return t != nullptr || links_.empty();
    }

private:
    struct Link {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> links_;
};

}
