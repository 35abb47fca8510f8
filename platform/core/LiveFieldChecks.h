#pragma once

#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

#include <array>
#include <cstddef>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;

// Runs the checks declared with a component's fields (range, required, one of a set, a rule across
// fields) on live values, so a value set by a behaviour, the inspector or a script meets the checks a
// scene value meets. The world watches every enabled component whose class has checked fields of plain
// values (numbers, enums, vectors), compares their bytes with the last good ones at fixed points of the
// frame, and refuses a changed value that fails: it is put back, with one warning per object and field
// however often it comes back.
class LiveFieldChecks {
public:
    explicit LiveFieldChecks(Log& log) : log_(log) {}

    // The component's checked fields are watched from their values now.
    void watch(Component& component);
    void forget(Component& component);
    // Checks every watched value that changed since the last look.
    void run();

private:
    static constexpr std::size_t kMaxBytes = 16; // a colour or a rotation
    struct Field {
        const FieldInfo* info;
        const void* self;     // the component as the class that declares the field
        unsigned char* value; // inside the component
        std::size_t bytes;
        bool hasGood; // false while no value has passed (set badly before it was watched)
        std::array<unsigned char, kMaxBytes> good;
    };
    struct Watched {
        Component* component;
        std::vector<Field> fields;
    };
    using Checked = std::vector<std::pair<const TypeInfo*, const FieldInfo*>>;
    const Checked& checkedFields(const TypeInfo& type);
    void refused(const Component& component, const Field& field, const std::string& problem);

    Log& log_;
    std::vector<Watched> watched_;
    std::unordered_map<const TypeInfo*, Checked> byType_;
    std::set<std::pair<long, const FieldInfo*>> warned_; // by component sequence
};

}
