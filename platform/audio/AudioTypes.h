#pragma once

namespace engine {
class TypeRegistry;
// Registers the audio component classes scene files may use.
void registerAudioTypes(TypeRegistry& types);
}
