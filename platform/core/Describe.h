#pragma once

// How a class describes itself: fields and methods by member pointer and name, read from scene files
// through the codecs below. Include this in the .cpp that holds `Class::describe()`.

#include "platform/core/Asset.h"
#include "platform/core/Binding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

#include <cassert>
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

std::string jsonTypeName(const Json& value);
std::string referenceText(const GameObject* object, const Component* component);

template <class T> struct FieldCodec;

template <class T>
concept Record = requires {
    { T::describe() } -> std::same_as<const RecordInfo&>;
};

template <> struct FieldCodec<bool> {
    static constexpr const char* name = "bool";
    static void read(bool& v, const Json& j, FieldReader& r) {
        if (!j.is_boolean()) r.fail("expected true or false, got " + jsonTypeName(j));
        v = j.get<bool>();
    }
    static Json write(const bool& v) { return v; }
    static void remap(bool&, const Remap&) {}
};

template <> struct FieldCodec<int> {
    static constexpr const char* name = "int";
    static void read(int& v, const Json& j, FieldReader& r);
    static Json write(const int& v) { return v; }
    static void remap(int&, const Remap&) {}
};

template <> struct FieldCodec<float> {
    static constexpr const char* name = "float";
    static void read(float& v, const Json& j, FieldReader& r);
    static Json write(const float& v) { return v; }
    static void remap(float&, const Remap&) {}
};

template <> struct FieldCodec<std::string> {
    static constexpr const char* name = "string";
    static void read(std::string& v, const Json& j, FieldReader& r) {
        if (!j.is_string()) r.fail("expected a string, got " + jsonTypeName(j));
        v = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
    static void remap(std::string&, const Remap&) {}
};

void readFloats(float* out, int count, const Json& j, FieldReader& r);

template <> struct FieldCodec<Vec2> {
    static constexpr const char* name = "vector2";
    static void read(Vec2& v, const Json& j, FieldReader& r) { readFloats(&v.x, 2, j, r); }
    static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void remap(Vec2&, const Remap&) {}
};

template <> struct FieldCodec<Vec3> {
    static constexpr const char* name = "vector3";
    static void read(Vec3& v, const Json& j, FieldReader& r) { readFloats(&v.x, 3, j, r); }
    static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void remap(Vec3&, const Remap&) {}
};

template <> struct FieldCodec<Quat> {
    static constexpr const char* name = "rotation";
    static void read(Quat& v, const Json& j, FieldReader& r) {
        Vec3 e;
        readFloats(&e.x, 3, j, r);
        v = eulerDegrees(e);
    }
    static Json write(const Quat& v) { return FieldCodec<Vec3>::write(toEulerDegrees(v)); }
    static void remap(Quat&, const Remap&) {}
};

template <> struct FieldCodec<Color> {
    static constexpr const char* name = "colour";
    static void read(Color& v, const Json& j, FieldReader& r);
    static Json write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void remap(Color&, const Remap&) {}
};

// An enum field is read from its names. Declare next to the enum, in its namespace,
// `constexpr auto enumNames(E) { return std::array{std::pair{E::A, "a"}, ...}; }`.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    enumNames(e);
};

// "\"a\", \"b\" or \"c\"", for messages.
std::string choicesText(const std::vector<std::string>& names);

template <NamedEnum E> std::vector<std::string> namesOf() {
    std::vector<std::string> out;
    for (const auto& [value, text] : enumNames(E{}))
        out.emplace_back(text);
    return out;
}

template <NamedEnum E> const char* enumName(E value) {
    for (const auto& [v, text] : enumNames(E{}))
        if (v == value) return text;
    return "?";
}

template <NamedEnum E> struct FieldCodec<E> {
    static constexpr const char* name = "choice";
    static void read(E& v, const Json& j, FieldReader& r) {
        if (!j.is_string())
            r.fail("expected one of " + choicesText(namesOf<E>()) + ", got " + jsonTypeName(j));
        const std::string text = j.get<std::string>();
        for (const auto& [value, known] : enumNames(E{}))
            if (text == known) {
                v = value;
                return;
            }
        r.fail("must be " + choicesText(namesOf<E>()) + ", not \"" + text + "\"");
    }
    static Json write(const E& v) { return enumName(v); }
    static void remap(E&, const Remap&) {}
};

// Handles: "@path" (an object), "@path#Type" (a component), "template:NAME" (a template object);
// null for none. A component handle given as a plain "@path" takes the object's first component
// of the field's class.
template <class T>
requires std::derived_from<T, Object>
struct FieldCodec<Ref<T>> {
    static constexpr const char* name = "reference";
    static void read(Ref<T>& v, const Json& j, FieldReader& r) {
        v = nullptr;
        if (j.is_null()) return;
        if (!j.is_string()) r.fail("expected a reference string, got " + jsonTypeName(j));
        const std::string text = j.get<std::string>();
        if constexpr (std::is_same_v<T, GameObject>) {
            if (text.rfind("template:", 0) == 0) {
                v = r.findTemplate(text.substr(9));
                return;
            }
        }
        if (text.empty() || text[0] != '@')
            r.fail("expected a reference like \"@Parent/Child\", got \"" + text + "\"");
        Ref<T>* slot = &v;
        r.deferReference(text, [slot](GameObject* object, Component* component) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                if (component) return "names a component where an object is expected";
                *slot = object;
            } else {
                T* target = component ? dynamic_cast<T*>(component) : object->GetComponent<T>();
                if (!target) return "the object has no component of the field's type";
                *slot = target;
            }
            return {};
        });
    }
    static Json write(const Ref<T>& v) {
        if (!v) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return referenceText(v.get(), nullptr);
        else
            return referenceText(&v->gameObject(), v.get());
    }
    static void remap(Ref<T>& v, const Remap& m) {
        if (!v) return;
        if (Object* copy = m.find(v.get())) v = dynamic_cast<T*>(copy);
    }
};

// Assets: "asset:NAME", or null.
template <class T>
requires std::derived_from<T, Asset>
struct FieldCodec<std::shared_ptr<T>> {
    static constexpr const char* name = "asset";
    static void read(std::shared_ptr<T>& v, const Json& j, FieldReader& r) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string() || j.get<std::string>().rfind("asset:", 0) != 0)
            r.fail("expected an asset like \"asset:NAME\", got " + j.dump());
        const std::string assetName = j.get<std::string>().substr(6);
        auto found = r.findAsset(assetName);
        if (!found) r.fail("no asset called \"" + assetName + "\"");
        v = std::dynamic_pointer_cast<T>(found);
        if (!v) r.fail("asset \"" + assetName + "\" is of the wrong kind for this field");
    }
    static Json write(const std::shared_ptr<T>& v) { return v ? Json("asset:" + v->name) : Json(nullptr); }
    static void remap(std::shared_ptr<T>&, const Remap&) {}
};

template <class E> struct FieldCodec<std::vector<E>> {
    static constexpr const char* name = "list";
    static void read(std::vector<E>& v, const Json& j, FieldReader& r) {
        if (!j.is_array()) r.fail("expected a list, got " + jsonTypeName(j));
        // Sized first: deferred references keep pointers into the elements.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldScope scope(r, "[" + std::to_string(i) + "]");
            FieldCodec<E>::read(v[i], j[i], r);
        }
    }
    static Json write(const std::vector<E>& v) {
        Json out = Json::array();
        for (const E& e : v)
            out.push_back(FieldCodec<E>::write(e));
        return out;
    }
    static void remap(std::vector<E>& v, const Remap& m) {
        for (E& e : v)
            FieldCodec<E>::remap(e, m);
    }
};

// Plain records held inside a component: an object of their own described fields.
void readRecord(void* self, const RecordInfo& info, const Json& j, FieldReader& r);
Json writeRecord(const void* self, const RecordInfo& info);
void remapRecord(void* self, const RecordInfo& info, const Remap& m);

template <Record T> struct FieldCodec<T> {
    static constexpr const char* name = "record";
    static void read(T& v, const Json& j, FieldReader& r) { readRecord(&v, T::describe(), j, r); }
    static Json write(const T& v) { return writeRecord(&v, T::describe()); }
    static void remap(T& v, const Remap& m) { remapRecord(&v, T::describe(), m); }
};

// {"target": "@Object#Type", "method": "Name", "arg": value}; checked against the target's methods.
template <> struct FieldCodec<Binding> {
    static constexpr const char* name = "binding";
    static void read(Binding& v, const Json& j, FieldReader& r);
    static Json write(const Binding& v);
    static void remap(Binding& v, const Remap& m) { FieldCodec<Ref<Component>>::remap(v.target, m); }
};

// Recurses into records and lists of records, so checks declared inside them run too.
template <class M> constexpr bool kHoldsRecords = false;
template <Record M> constexpr bool kHoldsRecords<M> = true;
template <class E> constexpr bool kHoldsRecords<std::vector<E>> = kHoldsRecords<E>;

void checkRecord(const void* self, const RecordInfo& info, const std::string& path, const ProblemSink& sink);

template <class M> void checkInside(const M& value, const std::string& path, const ProblemSink& sink) {
    if constexpr (Record<M>) {
        checkRecord(&value, M::describe(), path, sink);
    } else if constexpr (kHoldsRecords<M>) {
        for (std::size_t i = 0; i < value.size(); ++i)
            checkInside(value[i], path + "[" + std::to_string(i) + "]", sink);
    }
}

// Values a live check can watch by their bytes.
template <class M>
constexpr bool kPlainValue = std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, Vec2> ||
                             std::is_same_v<M, Vec3> || std::is_same_v<M, Quat> || std::is_same_v<M, Color>;

template <class Owner, class M> FieldInfo makeField(const std::string& name, M Owner::*member) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldCodec<M>::name;
    f.member = member;
    f.read = [member](void* self, const Json& j, FieldReader& r) {
        FieldCodec<M>::read(static_cast<Owner*>(self)->*member, j, r);
    };
    f.write = [member](const void* self) {
        return FieldCodec<M>::write(static_cast<const Owner*>(self)->*member);
    };
    f.remap = [member](void* self, const Remap& m) {
        FieldCodec<M>::remap(static_cast<Owner*>(self)->*member, m);
    };
    if constexpr (kPlainValue<M>) {
        f.address = [member](void* self) -> void* { return &(static_cast<Owner*>(self)->*member); };
        f.plainBytes = sizeof(M);
    }
    if constexpr (kHoldsRecords<M>)
        f.checkInside = [member](const void* self, const std::string& path, const ProblemSink& sink) {
            checkInside(static_cast<const Owner*>(self)->*member, path, sink);
        };
    return f;
}

// The checks a field can declare. Each reads the value through the field's own writer, so one
// check serves every numeric type, and every axis of a vector.
using FieldCheck = std::function<std::string(const void* self)>;
using FieldWriter = std::function<Json(const void* self)>;
FieldCheck requiredCheck(FieldWriter write);
FieldCheck rangeCheck(FieldWriter write, double lo, double hi);
FieldCheck atLeastCheck(FieldWriter write, double lo);
FieldCheck aboveCheck(FieldWriter write, double lo);
FieldCheck predicateCheck(FieldWriter write, std::string message, std::function<bool(const void* self)> ok);
// A value as messages show it: numbers without trailing zeros, lists as "[1, 0, 1]".
std::string valueText(const Json& value);

// Fields and their checks, shared by the component and record builders. A check applies to the field
// declared just before it: `.FIELD(mass).above(0)`.
template <class Derived, class T> class FieldListBuilder {
public:
    template <class M> Derived& field(const std::string& name, M T::*member) {
        fields().push_back(makeField<T, M>(name, member));
        return derived();
    }
    // Set: a reference or asset that is not null, a string or list that is not empty.
    Derived& required() { return addCheck(requiredCheck(last().write)); }
    // Within lo..hi, both included.
    Derived& range(double lo, double hi) { return addCheck(rangeCheck(last().write, lo, hi)); }
    Derived& atLeast(double lo) { return addCheck(atLeastCheck(last().write, lo)); }
    Derived& above(double lo) { return addCheck(aboveCheck(last().write, lo)); }
    // A check that needs the rest of the object (a mass that only a moving body needs).
    Derived& check(std::string message, std::function<bool(const T&)> ok) {
        return addCheck(predicateCheck(last().write, std::move(message),
                                       [ok](const void* self) { return ok(*static_cast<const T*>(self)); }));
    }

private:
    std::vector<FieldInfo>& fields() { return derived().info_.fields; }
    Derived& derived() { return static_cast<Derived&>(*this); }
    FieldInfo& last() {
        assert(!fields().empty() && "a check follows the field it applies to");
        return fields().back();
    }
    Derived& addCheck(FieldCheck check) {
        last().checks.push_back(std::move(check));
        return derived();
    }
};

template <class T> ArgKind argKindFor() {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else {
        static_assert(std::is_same_v<D, std::string>, "methods take bool, int, float or string");
        return ArgKind::String;
    }
}

// Builds the description of component class T.
template <class T> class TypeBuilder : public FieldListBuilder<TypeBuilder<T>, T> {
public:
    // Named as COMPONENT(T) spells the class.
    TypeBuilder() : TypeBuilder(T::describedName) {}
    // Only where the scene name differs from the class name.
    explicit TypeBuilder(std::string name) {
        info_.name = std::move(name);
        info_.self = [](Component* c) -> void* { return static_cast<T*>(c); };
        if constexpr (!std::is_abstract_v<T>) info_.create = [] { return std::make_unique<T>(); };
    }
    template <class Base> TypeBuilder& base() {
        static_assert(std::is_base_of_v<Base, T>);
        info_.base = &Base::describe();
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)()) {
        info_.methods.push_back(
            {name, ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class A> TypeBuilder& method(const std::string& name, void (T::*fn)(A)) {
        using D = std::decay_t<A>;
        info_.methods.push_back({name, argKindFor<A>(), [fn](Component& c, const Arg& a) {
                                     (static_cast<T&>(c).*fn)(std::get<D>(a));
                                 }});
        return *this;
    }
    // A routine method; calling it by name starts the routine on the component.
    TypeBuilder& method(const std::string& name, Routine (T::*fn)()) {
        info_.methods.push_back({name, ArgKind::None, [fn](Component& c, const Arg&) {
                                     c.StartCoroutine((static_cast<T&>(c).*fn)());
                                 }});
        return *this;
    }
    TypeBuilder& validate(std::function<void(T&, ValidationContext&)> check) {
        info_.validate = [check](Component& c, ValidationContext& v) { check(static_cast<T&>(c), v); };
        return *this;
    }
    TypeBuilder& executionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }
    TypeInfo build() { return std::move(info_); }

private:
    friend class FieldListBuilder<TypeBuilder<T>, T>;
    TypeInfo info_;
};

// Builds the description of a plain record.
template <class T> class RecordBuilder : public FieldListBuilder<RecordBuilder<T>, T> {
public:
    // Named as RECORD(T) spells the record.
    RecordBuilder() : RecordBuilder(T::describedName) {}
    explicit RecordBuilder(std::string name) { info_.name = std::move(name); }
    RecordInfo build() { return std::move(info_); }

private:
    friend class FieldListBuilder<RecordBuilder<T>, T>;
    RecordInfo info_;
};

}

// A field or method entry named after its member, inside `Class::describe()`: `.FIELD(mass)` is
// `.field("mass", &Class::mass)`, `.METHOD(WakeUp)` is `.method("WakeUp", &Class::WakeUp)`.
#define FIELD(member) field(#member, &Self::member)
#define METHOD(member) method(#member, &Self::member)
