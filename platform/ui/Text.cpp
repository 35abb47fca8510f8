#include "platform/ui/Text.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& Text::describe() {
    static const TypeInfo info = TypeBuilder<Text>()
                                     .base<Widget>()
                                     .FIELD(text)
                                     .FIELD(fontSize)
                                     .FIELD(color)
                                     .FIELD(alignment)
                                     .validate([](Text& t, ValidationContext& v) {
                                         if (t.fontSize <= 0) v.error("fontSize", "must be above 0");
                                     })
                                     .build();
    return info;
}

}
