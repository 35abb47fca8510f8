/*
 * Decides, once per frame, which part of the kept shadow maps to draw. The state is band_: at -1
 * only current_ counts, otherwise next_ is being filled and each update() hands out its next band,
 * so an extra call or an undrawn band would leave a gap. A full redraw abandons a move under way.
 */
#include "platform/render/ShadowCoverage.h"

#include <algorithm>

namespace engine {

ShadowCoverage::ShadowCoverage(float margin, int bands, int resolution, float reach)
    : margin_(margin), bands_(std::max(1, bands)), resolution_(resolution), reach_(reach) {}

ShadowCoverage::Area ShadowCoverage::around(const ShadowSphere& slice) const {
    const ShadowSphere covers{slice.center, slice.radius * margin_};
    return {covers, shadowAround(covers, sunDirection_, resolution_, reach_)};
}

Mat4 ShadowCoverage::bandViewProjection(const Mat4& viewProjection, const ShadowTiles::Rect& band,
                                        int resolution) {
    const float bottom = 2.0f * static_cast<float>(band.y) / static_cast<float>(resolution) - 1.0f;
    const float top = 2.0f * static_cast<float>(band.y + band.height) / static_cast<float>(resolution) - 1.0f;
    Mat4 toBand(1.0f);
    toBand[1][1] = 2.0f / (top - bottom);
    toBand[3][1] = -(top + bottom) / (top - bottom);
    return toBand * viewProjection;
}

void ShadowCoverage::restartMove() {
    if (moving()) band_ = 0;
}

ShadowCoverage::Plan ShadowCoverage::update(const ShadowSphere& slice, const Vec3& sunDirection) {
    Plan plan;
    if (sunDirection != sunDirection_ || !current_.covers.contains(slice)) {
        sunDirection_ = sunDirection;
        current_ = around(slice);
        band_ = -1;
        plan.redraw = true;
        return plan;
    }
    // A move starts with half the margin still to go, so its bands are drawn before the view gets out.
    const float lead = (margin_ - 1.0f) * 0.5f * slice.radius;
    // With margin 1.2 and a slice radius of 50 the map covers 60 and the lead is 5: a move starts
    // once the centre has drifted more than 5, and the map holds until 10.
    if (!moving() && !ShadowSphere{current_.covers.center, current_.covers.radius - lead}.contains(slice)) {
        next_ = around(slice);
        band_ = 0;
    }
    if (!moving()) return plan;
    // Rounded up so the bands reach the last row: 2048 rows in 3 bands give 683, 683 and 682.
    const int rows = (resolution_ + bands_ - 1) / bands_;
    const int bottom = band_ * rows;
    plan.band = ShadowTiles::Rect{0, bottom, resolution_, std::min(rows, resolution_ - bottom)};
    if (++band_ == bands_) {
        plan.swap = true;
        // next_ keeps its value, so nextView() still fits the last band, which the caller has yet
        // to draw.
        current_ = next_;
        band_ = -1;
    }
    return plan;
}

}
