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
            links_.push_back(linkOf(*t));
    }
    // Whether the object may have moved since it was last seen; either way, it is seen now. One walk up
    // the chain that writes only what differs, as a step looks at every object and most stood still.
    bool update(const Transform& transform) {
        bool moved = links_.empty();
        std::size_t at = 0;
        for (const Transform* t = &transform; t; t = t->parent(), ++at) {
            if (at == links_.size()) {
                links_.push_back(linkOf(*t));
                moved = true;
                continue;
            }
            Link& link = links_[at];
            if (t != link.transform || t->localPosition != link.position ||
                t->localRotation != link.rotation || t->localScale != link.scale) {
                link = linkOf(*t);
                moved = true;
            }
        }
        if (at != links_.size()) {
            links_.resize(at);
            moved = true;
        }
        return moved;
    }

private:
    struct Link {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    static Link linkOf(const Transform& t) { return {&t, t.localPosition, t.localRotation, t.localScale}; }

    std::vector<Link> links_;
};

}
