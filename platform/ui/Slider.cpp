/*
 * Holds a number within a range and changes it from code or from the pointer. A drag becomes a
 * fraction of the slider's width, the fraction becomes a value, and SetValue constrains it, stores
 * it and runs the bindings. SetValueWithoutNotify shares the constraining but leaves the bindings
 * out.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Describe.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

const TypeInfo& Slider::describe() {
    static const TypeInfo info = TypeBuilder<Slider>()
                                     .base<Widget>()
                                     .FIELD(minValue)
                                     .FIELD(maxValue)
                                     .FIELD(wholeNumbers)
                                     .FIELD(interactable)
                                     .field("value", &Slider::value_)
                                     .FIELD(onValueChanged)
                                     .METHOD(SetValue)
                                     .validate([](Slider& s, ValidationContext& v) {
                                         if (s.maxValue < s.minValue)
                                             v.error("maxValue", "must not be below minValue");
                                         else if (s.value_ < s.minValue || s.value_ > s.maxValue)
                                             v.error("value", "must be within minValue..maxValue");
                                     })
                                     .build();
    return info;
}

float Slider::constrain(float v) const {
    v = std::clamp(v, minValue, maxValue);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float next = constrain(v);
    // Compared after constraining, so dragging within one whole number runs nothing. The value is
    // stored before the bindings run, so a binding that sets the same value again ends here
    // instead of looping.
    if (next == value_) return;
    value_ = next;
    invokeAll(onValueChanged, value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = constrain(v);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 rather than a division by zero.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    // In a range of 10..20, fraction 0.25 gives 12.5, which SetValue then rounds if `wholeNumbers`
    // is set.
    SetValue(minValue + std::clamp(fraction, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::pointerDrag(Vec2 point) {
    if (!interactable || !visible()) return;
    // `point` must be in the same reference units as this rectangle. With its left edge at 100 and
    // a width of 200, a pointer at 150 gives 0.25; past either end the fraction is clamped, so the
    // slider holds its end value.
    const UiRect r = UiLayout::referenceRect(*this);
    if (r.width > 0.0f) SetNormalizedValue((point.x - r.x) / r.width);
}

}
