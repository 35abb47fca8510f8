#include "platform/core/Binding.h"

#include "platform/core/Component.h"

namespace engine {

bool Binding::invoke(const Arg& controlValue) const {
    if (!target) return false;
    return target->callMethod(method, dynamicArg ? controlValue : arg);
}

void invokeAll(const std::vector<Binding>& bindings, const Arg& controlValue) {
    // A bound method may change the list's owner (a scene load is deferred, so it stays alive).
    const std::vector<Binding> snapshot = bindings;
    for (const Binding& b : snapshot)
        b.invoke(controlValue);
}

}
