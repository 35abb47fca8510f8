/*
 * Hands Joystick, KeyBinding and NamedButton to the registry; the input systems are not components
 * and are not listed.
 */
#include "platform/input/InputTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyBinding.h"
#include "platform/input/NamedButton.h"

namespace engine {

void registerInputTypes(TypeRegistry& types) {
    types.add<Joystick>();
    types.add<KeyBinding>();
    types.add<NamedButton>();
}

}
