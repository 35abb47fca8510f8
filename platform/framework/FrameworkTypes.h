#pragma once

namespace engine {

class TypeRegistry;

// Registers the character framework's components scene files may use.
void registerFrameworkTypes(TypeRegistry& types);

}
