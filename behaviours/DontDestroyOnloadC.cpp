#include "behaviours/DontDestroyOnloadC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& DontDestroyOnloadC::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<DontDestroyOnloadC>().build();
    return info;
}

void DontDestroyOnloadC::Awake() {
    engine::GameObject& self = gameObject();
    for (DontDestroyOnloadC* other : world().componentsOfType<DontDestroyOnloadC>()) {
        engine::GameObject& survivor = other->gameObject();
        if (other == this || &survivor == &self || !survivor.survivesSceneLoad() ||
            survivor.name != self.name)
            continue;
        // Switched off first, so nothing on it (the music it would start) runs before it goes.
        self.SetActive(false);
        world().Destroy(self);
        return;
    }
    world().DontDestroyOnLoad(self);
}
