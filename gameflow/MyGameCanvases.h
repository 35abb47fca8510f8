#pragma once

#include "platform/core/GameObject.h"

// The play scene's four panels, each shown by activating it.
struct MyGameCanvases {
    engine::Ref<engine::GameObject> canvasStart;
    engine::Ref<engine::GameObject> canvasSuccess;
    engine::Ref<engine::GameObject> canvasFail;
    engine::Ref<engine::GameObject> canvasPause;

    RECORD(MyGameCanvases)
};
