/*
 * Adds AudioSource to the registry the caller passes in.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void registerAudioTypes(TypeRegistry& types) {
    types.add<AudioSource>();
}

}
