#include "gameflow/GameLoaderC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& GameLoaderC::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<GameLoaderC>().FIELD(isCompletedLoading).FIELD(loaderImage).required().build();
    return info;
}

void GameLoaderC::Update() {
    if (!loaderImage) return;
    // The image clamps at 1, so the exact comparison holds: a full bar is exactly 1.
    loaderImage->setFillAmount(loaderImage->fillAmount() + 0.006f);
    if (loaderImage->fillAmount() == 1.0f && !isCompletedLoading) {
        isCompletedLoading = true;
        world().LoadScene("MainScene");
    }
}
