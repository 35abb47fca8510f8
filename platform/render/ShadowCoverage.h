#pragma once

#include "platform/core/Math.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/ShadowTiles.h"

#include <optional>

namespace engine {

// Where the kept shadow map lies, and how it follows the view without a frame that draws it whole.
// Once the part of the view that has shadows nears the edge of the map's area, a map around the view
// is drawn beside it one band of rows a frame and put in its place when whole. Only a view that
// leaves the area at once (a cut, a jump) or a turning sun has the map drawn whole in one frame.
class ShadowCoverage {
public:
    // What a frame draws into the kept maps.
    struct Plan {
        bool redraw = false;                   // the map in use, whole, around view()
        std::optional<ShadowTiles::Rect> band; // rows of the next map, around nextView()
        bool swap = false;                     // after the band: the next map is whole, put it in use
    };

    // `margin`: how much wider than the shadowed part of the view a map is drawn; `bands`: frames a
    // move takes; `resolution` and `reach` as for shadowAround().
    ShadowCoverage(float margin, int bands, int resolution, float reach);

    // Takes this frame's shadowed part of the view and the sun's direction; says what to draw. After
    // a plan with `swap`, view() is the moved map's.
    Plan update(const ShadowSphere& slice, const Vec3& sunDirection);
    // The casters of the map changed: a move under way starts again, as its bands hold the old ones.
    void restartMove();

    // World to the clip space of rows `band` of a map that `viewProjection` draws at `resolution`: what
    // the band's casters are culled by.
    static Mat4 bandViewProjection(const Mat4& viewProjection, const ShadowTiles::Rect& band, int resolution);

    const ShadowView& view() const { return current_.view; }
    const ShadowSphere& covers() const { return current_.covers; }
    const ShadowView& nextView() const { return next_.view; }
    bool moving() const { return band_ >= 0; }

private:
    struct Area {
        ShadowSphere covers{Vec3(0.0f), -1.0f}; // holds no view until first drawn
        ShadowView view{Mat4(1.0f), 0.0f};
    };
    Area around(const ShadowSphere& slice) const;

    float margin_;
    int bands_, resolution_;
    float reach_;
    Vec3 sunDirection_{0.0f};
    Area current_, next_;
    int band_ = -1; // the next map's band to draw next; -1 while none is under way
};

}
