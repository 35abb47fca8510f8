#include "behaviours/GlobalConditionC.h"

#include "platform/core/Describe.h"

const engine::TypeInfo& GlobalConditionC::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<GlobalConditionC>().build();
    return info;
}
