#pragma once

#include "platform/core/TypeInfo.h"

#include <map>
#include <string>

namespace engine {

// Every component class a scene file may name, by its type name.
class TypeRegistry {
public:
    template <class T> void add() { add(T::describe()); }
    void add(const TypeInfo& info) { types_[info.name] = &info; }
    const TypeInfo* find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second;
    }
    const std::map<std::string, const TypeInfo*>& all() const { return types_; }

private:
    std::map<std::string, const TypeInfo*> types_;
};

}
