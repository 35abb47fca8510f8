#pragma once

#include "platform/core/Binding.h"
#include "platform/ui/Widget.h"

#include <vector>

namespace engine {

// A value in [minValue, maxValue] set by dragging; each change runs the bound operations with the
// new value.
class Slider final : public Widget {
    COMPONENT(Slider)

public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    std::vector<Binding> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers); runs the bindings when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range (0..1), and the value at a fraction; used by dragging.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    // Pressing or dragging sets the value from where the pointer is along the slider, left to right.
    bool takesPointer() const override { return true; }
    void pointerDown(Vec2 point) override { pointerDrag(point); }
    void pointerDrag(Vec2 point) override;

private:
    float constrain(float v) const;
    float value_ = 0.0f;
};

}
