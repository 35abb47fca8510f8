#include "platform/core/LiveFieldChecks.h"

#include "platform/core/Describe.h"
#include "platform/core/Transform.h"

namespace engine {

void LiveFieldChecks::refused(const Component& component, const FieldInfo& field, const void* self,
                              const std::string& problem) {
    if (!warned_.insert({component.sequence(), &field}).second) return;
    log_.warning("object \"" + component.transform().path() + "\": field \"" + component.type().name + "." +
                 field.name + "\": " + problem + "; keeping " + valueText(field.write(self)));
}

}
