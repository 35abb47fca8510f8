#include "platform/ui/Text.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& Text::describe() {
    static const TypeInfo info =
        TypeBuilder<Text>("Text")
            .base<Widget>()
            .field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment)
            .validate([](Text& t, ValidationContext& v) {
                if (t.alignment != "left" && t.alignment != "center" && t.alignment != "right")
                    v.error("alignment",
                            "must be \"left\", \"center\" or \"right\", not \"" + t.alignment + "\"");
                if (t.fontSize <= 0) v.error("fontSize", "must be above 0");
            })
            .build();
    return info;
}

}
