#include "platform/input/InputTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyBinding.h"

namespace engine {

void registerInputTypes(TypeRegistry& types) {
    types.add<Joystick>();
    types.add<KeyBinding>();
}

}
