#pragma once

#include "platform/core/Math.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A vector over clip time (Euler degrees or an offset), for writing procedural clips.
class Curve {
public:
    // Holds `value` throughout.
    Curve(Vec3 value = Vec3(0.0f)) : fn_([value](float) { return value; }) {}
    template <class F>
    requires(!std::same_as<std::decay_t<F>, Curve> && std::is_invocable_r_v<Vec3, F, float>) Curve(F f)
        : fn_(std::move(f)) {}

    Vec3 operator()(float t) const { return fn_(t); }

    // offset + amplitude * sin(2 pi (t / period + phase)): one full swing every `period` seconds.
    static Curve swing(Vec3 amplitude, float period, float phase = 0.0f, Vec3 offset = Vec3(0.0f));
    // Through (time, value) points in time order, eased in and out between neighbours, held before
    // the first point and after the last.
    static Curve through(std::vector<std::pair<float, Vec3>> points);

    friend Curve operator+(Curve a, Curve b) {
        return Curve([a = std::move(a), b = std::move(b)](float t) { return a(t) + b(t); });
    }

private:
    std::function<Vec3(float)> fn_;
};

}
