/*
 * Reports a dead handle by its target's epitaph, or an empty one when `life` is null, and then
 * aborts.
 */
#include "platform/core/Object.h"

#include <cstdlib>
#include <iostream>

namespace engine {

void failDeadHandle(const ObjectLife* life) {
    if (life)
        std::cerr << "corvalenta: fault: a handle to " << life->epitaph
                  << " was used after it was destroyed\n";
    else
        std::cerr << "corvalenta: fault: an empty handle was used\n";
    std::abort();
}

}
