#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

// The loading scene's bar: it fills a fixed step every frame and opens the play scene, once, when full.
class GameLoaderC final : public engine::Component {
    COMPONENT(GameLoaderC)

public:
    bool isCompletedLoading = false;
    engine::Ref<engine::Image> loaderImage;

    void Update() override;
};
