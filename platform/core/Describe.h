#pragma once

// How a class describes itself: fields and methods by member pointer and name, read from scene files
// through the codecs below. Include this in the .cpp that holds `Class::describe()`.

#include "platform/core/Asset.h"
#include "platform/core/Binding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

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

template <class Owner, class M> FieldInfo makeField(const std::string& name, M Owner::*member) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldCodec<M>::name;
    f.read = [member](void* self, const Json& j, FieldReader& r) {
        FieldCodec<M>::read(static_cast<Owner*>(self)->*member, j, r);
    };
    f.write = [member](const void* self) {
        return FieldCodec<M>::write(static_cast<const Owner*>(self)->*member);
    };
    f.remap = [member](void* self, const Remap& m) {
        FieldCodec<M>::remap(static_cast<Owner*>(self)->*member, m);
    };
    return f;
}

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
template <class T> class TypeBuilder {
public:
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
    template <class M> TypeBuilder& field(const std::string& name, M T::*member) {
        info_.fields.push_back(makeField<T, M>(name, member));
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
    TypeInfo info_;
};

// Builds the description of a plain record.
template <class T> class RecordBuilder {
public:
    explicit RecordBuilder(std::string name) { info_.name = std::move(name); }
    template <class M> RecordBuilder& field(const std::string& name, M T::*member) {
        info_.fields.push_back(makeField<T, M>(name, member));
        return *this;
    }
    RecordInfo build() { return std::move(info_); }

private:
    RecordInfo info_;
};

}
