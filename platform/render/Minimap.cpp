/*
 * Describes the minimap components with their validation rules, and keeps a minimap camera over
 * the right place. On each LateUpdate the view picks the area for its target, moves above that
 * area's centre, turns to look down and copies the area's half size to the camera. Areas are
 * looked up anew each time, so a target crossing into another place switches the view at once.
 */
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MinimapArea.h"
#include "platform/render/MinimapMarker.h"
#include "platform/render/MinimapView.h"

#include <cmath>
#include <limits>

namespace engine {

const TypeInfo& MinimapMarker::describe() {
    static const TypeInfo info = TypeBuilder<MinimapMarker>("MinimapMarker")
                                     .field("color", &MinimapMarker::color)
                                     .field("size", &MinimapMarker::size)
                                     .validate([](MinimapMarker& m, ValidationContext& v) {
                                         // Written as a negated comparison so that NaN is rejected
                                         // along with zero and negative sizes.
                                         if (!(m.size > 0.0f)) v.error("size", "must be above 0");
                                     })
                                     .build();
    return info;
}

const TypeInfo& MinimapArea::describe() {
    static const TypeInfo info = TypeBuilder<MinimapArea>("MinimapArea")
                                     .field("halfSize", &MinimapArea::halfSize)
                                     .validate([](MinimapArea& a, ValidationContext& v) {
                                         if (!(a.halfSize > 0.0f)) v.error("halfSize", "must be above 0");
                                     })
                                     .build();
    return info;
}

// Height is ignored and the edges count as inside. The square stays aligned to the world's axes
// however the object is turned: centre x 10 with half size 30 covers x from -20 to 40.
bool MinimapArea::contains(const Vec3& point) const {
    const Vec3 centre = transform().position();
    return std::abs(point.x - centre.x) <= halfSize && std::abs(point.z - centre.z) <= halfSize;
}

const TypeInfo& MinimapView::describe() {
    static const TypeInfo info = TypeBuilder<MinimapView>("MinimapView")
                                     .field("target", &MinimapView::target)
                                     .field("height", &MinimapView::height)
                                     .validate([](MinimapView& m, ValidationContext& v) {
                                         auto* camera = m.gameObject().GetComponent<Camera>();
                                         if (!camera)
                                             v.error("type", "needs a Camera on its object");
                                         else if (!(camera->farClipPlane > m.height))
                                             v.error("height", "is beyond the camera's farClipPlane");
                                         if (!(m.height > 0.0f)) v.error("height", "must be above 0");
                                     })
                                     .build();
    return info;
}

MinimapArea* MinimapView::currentArea() const {
    if (!target) return nullptr;
    const Vec3 at = target->position();
    MinimapArea* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (MinimapArea* area : world().componentsOfType<MinimapArea>()) {
        if (!area->isActiveAndEnabled()) continue;
        // The first enabled area holding the target wins, even if another's centre is closer.
        // Distance, measured in all three axes, decides only when no area contains it.
        if (area->contains(at)) return area;
        const float d = glm::distance(area->transform().position(), at);
        if (d < best) {
            best = d;
            nearest = area;
        }
    }
    return nearest;
}

void MinimapView::LateUpdate() {
    const MinimapArea* area = currentArea();
    // Without a target or an enabled area, the camera keeps its last position, rotation and size.
    if (!area) return;
    transform().setPosition(area->transform().position() + Vec3(0.0f, height, 0.0f));
    // Looking down, with the place's forward at the top of the view.
    transform().setRotation(lookRotation(-kUp, kForward));
    if (auto* camera = gameObject().GetComponent<Camera>()) camera->orthographicSize = area->halfSize;
}

}
