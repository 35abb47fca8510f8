/*
 * Describes the overlay label style as a record of font size, colour and alignment.
 */
#include "platform/core/Describe.h"
#include "platform/ui/OverlayGui.h"

namespace engine {

const RecordInfo& GuiStyle::describe() {
    static const RecordInfo info =
        RecordBuilder<GuiStyle>().FIELD(fontSize).FIELD(color).FIELD(alignment).build();
    return info;
}

}
