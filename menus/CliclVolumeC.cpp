#include "menus/CliclVolumeC.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefKeys.h"

const engine::TypeInfo& CliclVolumeC::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<CliclVolumeC>()
            .validate([](CliclVolumeC& c, engine::ValidationContext& v) {
                if (!c.gameObject().GetComponent<engine::AudioSource>())
                    v.error("gameObject", "a click volume belongs beside an AudioSource");
            })
            .build();
    return info;
}

void CliclVolumeC::Start() {
    // Before the effects slider was ever moved it stands at 1, so clicks play at 1 too, not silent.
    const std::string key(PrefKeys::Click.name);
    if (auto* source = gameObject().GetComponent<engine::AudioSource>())
        source->volume = world().prefs().GetFloat(key, PrefKeys::Click.whenMissing);
}
