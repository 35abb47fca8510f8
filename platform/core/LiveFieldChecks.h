#pragma once

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

#include <set>
#include <utility>

namespace engine {

// Runs a field's declared checks on a live value before a system takes it, so a value set from code
// meets the same checks as one read from a scene file. A refused value is put back to the last good
// one, with one warning per component and field however often it comes back.
class LiveFieldChecks {
public:
    explicit LiveFieldChecks(Log& log) : log_(log) {}

    // True when `component.*member` passes its field's checks. Otherwise the member is set back to
    // `good` and false returned. A member the class does not describe always passes.
    template <class C, class Owner, class M> bool accept(C& component, M Owner::*member, const M& good) {
        const TypeInfo* declaring = nullptr;
        const FieldInfo* field = component.type().fieldOf(member, &declaring);
        if (!field) return true;
        const void* self = declaring->self(&component);
        const std::string problem = field->problem(self);
        if (problem.empty()) return true;
        component.*member = good;
        refused(component, *field, self, problem);
        return false;
    }

private:
    void refused(const Component& component, const FieldInfo& field, const void* self,
                 const std::string& problem);

    Log& log_;
    std::set<std::pair<long, const FieldInfo*>> warned_; // by component sequence
};

}
