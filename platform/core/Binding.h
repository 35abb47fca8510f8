#pragma once

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine {

// A control's bound operation: a method of a target component and the argument it passes. A binding
// without an argument on a method that takes one receives the control's own value (a slider's).
struct Binding {
    Ref<Component> target;
    std::string method;
    Arg arg;
    bool dynamicArg = false;

    // Calls the target's method; false when the target is gone.
    bool invoke(const Arg& controlValue = {}) const;
};

// Calls every binding of a list in order.
void invokeAll(const std::vector<Binding>& bindings, const Arg& controlValue = {});

}
