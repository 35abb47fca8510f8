#pragma once

#include <any>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Asset;
class Component;
class GameObject;
class Object;

using Json = nlohmann::json;

// The argument a button binding, slider binding or script passes to a described method.
using Arg = std::variant<std::monostate, bool, int, float, std::string>;
enum class ArgKind { None, Bool, Int, Float, String };
ArgKind argKindOf(const Arg& arg);
const char* argKindName(ArgKind kind);

// Maps originals to their copies while a tree of objects is instantiated, so handles inside the copy
// point into the copy.
class Remap {
public:
    void add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// What a field codec may ask of the scene loader while it reads one field. Errors thrown from here
// carry the file, object path and field path the loader is at.
class FieldReader {
public:
    // Resolves "@path" or "@path#Type" once the whole file has been read. The callback receives the
    // object and, with "#Type", the named component; it returns an error text, empty on success.
    using RefTarget = std::function<std::string(GameObject* object, Component* component)>;

    virtual ~FieldReader() = default;
    [[noreturn]] virtual void fail(const std::string& message) = 0;
    virtual void deferReference(const std::string& text, RefTarget target) = 0;
    // Looks up an asset by name ("asset:NAME" without the prefix); null when there is none.
    virtual std::shared_ptr<Asset> findAsset(const std::string& name) = 0;
    // The template object called NAME ("template:NAME"), loaded on first use; fails when missing.
    virtual GameObject* findTemplate(const std::string& name) = 0;
    // Nested field names (records, list entries) for error messages.
    virtual void pushField(const std::string& segment) = 0;
    virtual void popField() = 0;
};

class FieldScope {
public:
    FieldScope(FieldReader& reader, const std::string& segment) : reader_(reader) {
        reader.pushField(segment);
    }
    ~FieldScope() { reader_.popField(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    FieldReader& reader_;
};

// Receives one problem of a field's value: the field's path below the checked object ("bombHit.radius")
// and what is wrong with it.
using ProblemSink = std::function<void(const std::string& fieldPath, const std::string& problem)>;

// One described field. `self` points at the object of the class that declared the field.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(void* self, const Json& value, FieldReader& reader)> read;
    std::function<Json(const void* self)> write;
    std::function<void(void* self, const Remap& remap)> remap;
    std::any member; // the member pointer, so code can find a field without naming it again
    // The checks declared with the field (range, required, ...): each returns what is wrong with the
    // value, empty when it is fine. The scene loader runs them, and so does whoever takes a live value.
    std::vector<std::function<std::string(const void* self)>> checks;
    // For a field with checks whose value is a plain number, enum or vector: where the value lies in
    // `self` and how many bytes it has, so a live change is seen by comparing bytes. Zero otherwise.
    std::function<void*(void* self)> address;
    std::size_t plainBytes = 0;
    // Set for records and lists of records: checks the fields inside, reporting nested paths.
    std::function<void(const void* self, const std::string& path, const ProblemSink& sink)> checkInside;

    // The first problem of the field's own checks, empty when it has none.
    std::string problem(const void* self) const;
    // Every problem of the field and of the fields inside it, under `path` (the field's own name).
    void checkAll(const void* self, const std::string& path, const ProblemSink& sink) const;
};

// One described callable method: for bindings, delayed calls, named calls and routines by name.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component& self, const Arg& arg)> call;
};

// Fields of a plain record held inside a component (a countdown, a list of panels).
struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
};

// Declares a plain record's description, `const engine::RecordInfo& Record::describe()` in the .cpp.
#define RECORD(Class)                                                                                        \
    using Self = Class;                                                                                      \
    static constexpr const char* describedName = #Class;                                                     \
    static const ::engine::RecordInfo& describe();

class ValidationContext;

// A component class's description: its name, base, fields, methods and scene checks.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;           // null for abstract classes
    std::function<void*(Component*)> self;                        // the component as the declaring class
    std::vector<FieldInfo> fields;                                // declared by this class only
    std::vector<MethodInfo> methods;                              // declared by this class only
    std::function<void(Component&, ValidationContext&)> validate; // the class's own scene checks
    int executionOrder = 0;                                       // lower runs first within each phase

    bool isA(const TypeInfo& other) const;
    bool isA(const std::string& typeName) const;
    // Looks through this class and its bases.
    const MethodInfo* findMethod(const std::string& methodName) const;
    const FieldInfo* findField(const std::string& fieldName, const TypeInfo** declaring = nullptr) const;
    // Every field of the class and its bases, base fields first, with the class that declares each.
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> allFields() const;
    // The field a member pointer names, looking through this class and its bases; null when the
    // member is not described.
    template <class Owner, class M>
    const FieldInfo* fieldOf(M Owner::*member, const TypeInfo** declaring = nullptr) const {
        for (const TypeInfo* t = this; t; t = t->base)
            for (const FieldInfo& f : t->fields)
                if (auto* held = std::any_cast<M Owner::*>(&f.member); held && *held == member) {
                    if (declaring) *declaring = t;
                    return &f;
                }
        return nullptr;
    }
};

// Collects the scene faults a class reports about one of its components after references resolve.
class ValidationContext {
public:
    virtual ~ValidationContext() = default;
    virtual void error(const std::string& field, const std::string& message) = 0;
    // True while a template file is checked: references to the scene that places a copy (a runner's
    // waypoints) may still be empty there, and the placing scene's own check then requires them.
    virtual bool inTemplate() const { return false; }
};

}
