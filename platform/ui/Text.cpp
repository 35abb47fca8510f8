/*
 * Describes the text widget on top of its Widget base, with the font size bound to be above 0.
 */
#include "platform/ui/Text.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& Text::describe() {
    // Built on the first call and shared by later ones.
    static const TypeInfo info = TypeBuilder<Text>()
                                     .base<Widget>()
                                     .FIELD(text)
                                     .FIELD(fontSize)
                                     .above(0)
                                     .FIELD(color)
                                     .FIELD(alignment)
                                     .build();
    return info;
}

}
