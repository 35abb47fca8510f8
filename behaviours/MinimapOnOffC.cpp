#include "behaviours/MinimapOnOffC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

const engine::TypeInfo& MinimapOnOffC::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<MinimapOnOffC>().FIELD(minimapCam).METHOD(OnOffCamera).build();
    return info;
}

void MinimapOnOffC::Update() {
    const auto* input = world().system<engine::Input>();
    if (input && input->GetKeyDown("m") && minimapCam) OnOffCamera();
}

void MinimapOnOffC::OnOffCamera() {
    // Also bound to a control, which may press it while no camera is set.
    if (minimapCam) minimapCam->SetActive(!minimapCam->activeSelf());
}
