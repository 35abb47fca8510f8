#include "gameflow/MyGameCanvases.h"

#include "platform/core/Describe.h"

const engine::RecordInfo& MyGameCanvases::describe() {
    static const engine::RecordInfo info = engine::RecordBuilder<MyGameCanvases>("MyGameCanvases")
                                               .field("canvasStart", &MyGameCanvases::canvasStart)
                                               .field("canvasSuccess", &MyGameCanvases::canvasSuccess)
                                               .field("canvasFail", &MyGameCanvases::canvasFail)
                                               .field("canvasPause", &MyGameCanvases::canvasPause)
                                               .build();
    return info;
}
