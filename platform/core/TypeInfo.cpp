/*
 * Answers questions about described classes and runs the checks declared on their fields. Each
 * description holds only what its own class declares and points to its base, so lookups climb from
 * the class towards the root and a name declared again in a derived class hides the base's.
 */
#include "platform/core/TypeInfo.h"

namespace engine {

// The case numbers are positions in Arg's list of alternatives, so the two must change together;
// the empty state at 0 falls to the default.
ArgKind argKindOf(const Arg& arg) {
    switch (arg.index()) {
    case 1:
        return ArgKind::Bool;
    case 2:
        return ArgKind::Int;
    case 3:
        return ArgKind::Float;
    case 4:
        return ArgKind::String;
    default:
        return ArgKind::None;
    }
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::Bool:
        return "bool";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::String:
        return "string";
    case ArgKind::None:
        break;
    }
    return "nothing";
}

std::string FieldInfo::problem(const void* self) const {
    for (const auto& check : checks)
        if (std::string found = check(self); !found.empty()) return found;
    return {};
}

void FieldInfo::checkAll(const void* self, const std::string& path, const ProblemSink& sink) const {
    // A failed check here does not stop the nested ones, so one record can report several
    // problems.
    if (std::string found = problem(self); !found.empty()) sink(path, found);
    if (checkInside) checkInside(self, path, sink);
}

bool TypeInfo::isA(const TypeInfo& other) const {
    // Compares addresses, so it relies on each class having a single description object.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

bool TypeInfo::isA(const std::string& typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

const MethodInfo* TypeInfo::findMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

const FieldInfo* TypeInfo::findField(const std::string& fieldName, const TypeInfo** declaring) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) {
                // Written only on a match; the field's functions expect a pointer to this
                // declaring class, which may be a base.
                if (declaring) *declaring = t;
                return &f;
            }
    return nullptr;
}

std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base)
        chain.insert(chain.begin(), t);
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> out;
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields)
            out.emplace_back(t, &f);
    return out;
}

}
