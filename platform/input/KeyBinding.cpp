/*
 * Lists the two fields of KeyBinding for the type system and validates a binding: at least one
 * input, and a Button on the same object.
 */
#include "platform/input/KeyBinding.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace engine {

const TypeInfo& KeyBinding::describe() {
    static const TypeInfo info = TypeBuilder<KeyBinding>()
                                     .FIELD(key)
                                     .FIELD(padButton)
                                     .validate([](KeyBinding& k, ValidationContext& v) {
                                         if (k.key.empty() && k.padButton.empty())
                                             v.error("key", "a key binding needs a key or a padButton");
                                         // DeviceControls looks for the Button on the binding's
                                         // own object, so a binding without one would click
                                         // nothing.
                                         if (!k.gameObject().GetComponent<Button>())
                                             v.error("key", "a key binding belongs beside a Button");
                                     })
                                     .build();
    return info;
}

}
