/*
 * Turns a call to Press into a one-frame press of a named Input button, and checks that the name
 * is known.
 */
#include "platform/input/NamedButton.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace engine {

const TypeInfo& NamedButton::describe() {
    static const TypeInfo info = TypeBuilder<NamedButton>()
                                     .FIELD(button)
                                     .METHOD(Press)
                                     .validate([](NamedButton& b, ValidationContext& v) {
                                         // The keys of buttonKeys are the valid names, so only
                                         // "Fire1" and "Jump" pass.
                                         if (!Input::buttonKeys().count(b.button))
                                             v.error("button", "\"" + b.button + "\" is not a named button");
                                     })
                                     .build();
    return info;
}

void NamedButton::Press() {
    // GetButton looks the name up under the same "button:" prefix.
    if (auto* input = world().system<Input>()) input->tapKey("button:" + button);
}

}
