/*
 * Builds the record description of the four panel references once, on the first call, and returns
 * that same object to later callers.
 */
#include "gameflow/MyGameCanvases.h"

#include "platform/core/Describe.h"

const engine::RecordInfo& MyGameCanvases::describe() {
    static const engine::RecordInfo info = engine::RecordBuilder<MyGameCanvases>()
                                               .FIELD(canvasStart)
                                               .FIELD(canvasSuccess)
                                               .FIELD(canvasFail)
                                               .FIELD(canvasPause)
                                               .build();
    return info;
}
