#include "platform/core/Describe.h"
#include "platform/ui/OverlayGui.h"

namespace engine {

const RecordInfo& GuiStyle::describe() {
    static const RecordInfo info = RecordBuilder<GuiStyle>("GuiStyle")
                                       .field("fontSize", &GuiStyle::fontSize)
                                       .field("color", &GuiStyle::color)
                                       .field("alignment", &GuiStyle::alignment)
                                       .build();
    return info;
}

}
