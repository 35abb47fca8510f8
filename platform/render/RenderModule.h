#pragma once

namespace engine {
class TypeRegistry;
// Registers the render component classes scene files may use.
void registerRenderTypes(TypeRegistry& types);
}
