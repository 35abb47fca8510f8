/*
 * Converts JSON values to typed fields and back, and builds the checks that judge a field's value.
 * The reads report bad input through the reader's fail and then use the value unguarded, so they
 * count on fail not returning. Records walk their field list, whose functions lead back into the
 * codecs and so into nested records. A binding finishes later, in a callback handed to the reader.
 * Checks take the value from the field's own writer and return an empty string for a pass,
 * otherwise the message.
 */
#include "platform/core/Describe.h"

#include <cmath>
#include <limits>

namespace engine {

std::string jsonTypeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

// Gives the same "@path#Type" form that the reference codecs read. The object must not be null; a
// null component leaves out the "#" part.
std::string referenceText(const GameObject* object, const Component* component) {
    std::string text = "@" + object->transform().path();
    if (component) text += "#" + component->type().name;
    return text;
}

void FieldCodec<int>::read(int& v, const Json& j, FieldReader& r) {
    if (!j.is_number_integer()) r.fail("expected an integer, got " + jsonTypeName(j));
    // Held wide so the range test sees the value before narrowing: 3000000000 fits here and is
    // refused, where a direct cast to int would change it.
    const auto wide = j.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        r.fail("integer " + std::to_string(wide) + " is out of range");
    v = static_cast<int>(wide);
}

void FieldCodec<float>::read(float& v, const Json& j, FieldReader& r) {
    if (!j.is_number()) r.fail("expected a number, got " + jsonTypeName(j));
    const double d = j.get<double>();
    // A value such as 1e39 is finite as a double but too large for a float, and casting it would
    // be undefined.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        r.fail("number " + j.dump() + " is out of range");
    v = static_cast<float>(d);
}

// Fills exactly count consecutive floats from out, so the caller must own that many; the vector
// codecs pass the address of their first member. The length is tested before anything is written.
void readFloats(float* out, int count, const Json& j, FieldReader& r) {
    if (!j.is_array() || static_cast<int>(j.size()) != count)
        r.fail("expected a list of " + std::to_string(count) + " numbers, got " + j.dump());
    for (int i = 0; i < count; ++i) {
        FieldScope scope(r, "[" + std::to_string(i) + "]");
        FieldCodec<float>::read(out[i], j[i], r);
    }
}

void FieldCodec<Color>::read(Color& v, const Json& j, FieldReader& r) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The digits are tested before channel runs, because std::stoi throws on text that does
        // not start with a number and stops quietly at a bad second digit.
        const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk) r.fail("expected a colour like \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 because there is
        // no fourth pair.
        auto channel = [&](std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
        v = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        r.fail("expected a colour [r, g, b] or [r, g, b, a], got " + j.dump());
    // Starts at 1 so a list of three leaves alpha opaque. List values are taken as they are, not
    // clamped to 0..1.
    float c[4] = {1, 1, 1, 1};
    readFloats(c, static_cast<int>(j.size()), j, r);
    v = {c[0], c[1], c[2], c[3]};
}

// Walks the keys of the JSON, not the fields, so a field that is left out keeps the value it
// already had, and an unknown key fails.
void readRecord(void* self, const RecordInfo& info, const Json& j, FieldReader& r) {
    if (!j.is_object()) r.fail("expected an object of " + info.name + " fields, got " + jsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        FieldScope scope(r, "." + it.key());
        const FieldInfo* found = nullptr;
        for (const FieldInfo& f : info.fields)
            if (f.name == it.key()) found = &f;
        if (!found) r.fail(info.name + " has no field \"" + it.key() + "\"");
        found->read(self, it.value(), r);
    }
}

Json writeRecord(const void* self, const RecordInfo& info) {
    Json out = Json::object();
    for (const FieldInfo& f : info.fields)
        out[f.name] = f.write(self);
    return out;
}

void remapRecord(void* self, const RecordInfo& info, const Remap& m) {
    for (const FieldInfo& f : info.fields)
        f.remap(self, m);
}

// Returns false on a mismatch and leaves out untouched. Float also takes whole numbers, while Int
// refuses 2.0.
static bool argFromJson(ArgKind kind, const Json& j, Arg& out) {
    switch (kind) {
    case ArgKind::Bool:
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    case ArgKind::Int:
        if (!j.is_number_integer()) return false;
        out = j.get<int>();
        return true;
    case ArgKind::Float:
        if (!j.is_number()) return false;
        out = j.get<float>();
        return true;
    case ArgKind::String:
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    case ArgKind::None:
        return j.is_null();
    }
    return false;
}

// Works in two steps: shape and method name are checked now, but the method and the argument's
// type can only be checked once the target component is known.
void FieldCodec<Binding>::read(Binding& v, const Json& j, FieldReader& r) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method"))
        r.fail("expected a binding {\"target\": \"@Object#Type\", \"method\": \"Name\", \"arg\": ...}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "method" && it.key() != "arg")
            r.fail("a binding has no field \"" + it.key() + "\"");
    if (!j["method"].is_string()) r.fail("a binding's method must be a string");
    v.method = j["method"].get<std::string>();
    // Copied because the callback may run after this JSON is gone. A missing arg also becomes null
    // here, so hasArg is needed to tell it from a written null.
    const Json arg = j.value("arg", Json(nullptr));
    const bool hasArg = j.contains("arg");
    {
        FieldScope scope(r, ".target");
        const Json& target = j["target"];
        if (!target.is_string() || target.get<std::string>().rfind('@', 0) != 0)
            r.fail("expected a reference like \"@Object#Type\"");
        // The callback writes through this pointer, so the binding must stay at its address until
        // the reference is resolved.
        Binding* slot = &v;
        r.deferReference(target.get<std::string>(),
                         [slot, arg, hasArg](GameObject*, Component* c) -> std::string {
                             if (!c) return "a binding's target must name a component (\"@Object#Type\")";
                             const MethodInfo* m = c->type().findMethod(slot->method);
                             if (!m) return c->type().name + " has no method \"" + slot->method + "\"";
                             // For a method taking an int, no arg marks the argument as dynamic,
                             // "arg": 5 is stored, and "arg": null is an error. A method without a
                             // parameter accepts a missing arg or null.
                             if (!hasArg && m->arg != ArgKind::None) {
                                 slot->dynamicArg = true;
                             } else if (!argFromJson(m->arg, arg, slot->arg)) {
                                 return "method \"" + slot->method + "\" takes " + argKindName(m->arg) +
                                        ", the binding passes " + jsonTypeName(arg);
                             }
                             slot->target = c;
                             return {};
                         });
    }
}

Json FieldCodec<Binding>::write(const Binding& v) {
    Json out = {{"target", FieldCodec<Ref<Component>>::write(v.target)}, {"method", v.method}};
    // An argument holding no value writes no "arg" key, which keeps it distinct from a written
    // null when read back.
    std::visit(
        [&](const auto& a) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) out["arg"] = a;
        },
        v.arg);
    return out;
}

}

namespace engine {

namespace {

std::string numberText(double value) {
    // The limit keeps the cast within long long. Other values get six decimals and lose trailing
    // zeros: 2.5 becomes "2.500000", then "2.5".
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    std::string s = std::to_string(value);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// The numbers a value holds: itself, or each axis of a vector or colour; none for other kinds.
std::vector<double> numbersIn(const Json& value) {
    std::vector<double> out;
    if (value.is_number()) out.push_back(value.get<double>());
    // Goes one level deep; numbers in nested lists are not collected.
    if (value.is_array())
        for (const Json& e : value)
            if (e.is_number()) out.push_back(e.get<double>());
    return out;
}

// A check on every number of the value; `rule` says what the value must be ("must be ...").
FieldCheck numbersCheck(FieldWriter write, std::function<bool(double)> ok, std::string rule) {
    return [write = std::move(write), ok = std::move(ok), rule = std::move(rule)](const void* self) {
        const Json value = write(self);
        const std::vector<double> numbers = numbersIn(value);
        // Stops at the first bad number but shows the whole value: [0.5, 2] against 0..1 gives
        // "must be within 0..1 on every axis, got [0.5, 2]". A value without numbers passes.
        for (double n : numbers)
            if (!ok(n))
                return rule + (numbers.size() > 1 ? " on every axis" : "") + ", got " + valueText(value);
        return std::string();
    };
}

}

std::string valueText(const Json& value) {
    if (value.is_number()) return numberText(value.get<double>());
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + valueText(value[i]);
        return out + "]";
    }
    if (value.is_null()) return "nothing";
    return value.dump();
}

// The separator goes before each name: none for the first, " or " for the last, a comma otherwise.
// Two names therefore get no comma, and an empty list gives empty text.
std::string choicesText(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + names[i] + "\"");
    return out;
}

FieldCheck requiredCheck(FieldWriter write) {
    return [write = std::move(write)](const void* self) {
        // Relies on the writers turning an unset reference or asset into null. Numbers and
        // booleans pass whatever their value.
        const Json value = write(self);
        if (value.is_null()) return std::string("is required");
        // A JSON string counts as one value, so its text is what must not be empty.
        const bool empty = value.is_string() ? value.get_ref<const std::string&>().empty()
                                             : value.is_array() && value.empty();
        if (empty) return std::string("must not be empty");
        return std::string();
    };
}

// NaN fails both comparisons, so it is reported as out of range.
FieldCheck rangeCheck(FieldWriter write, double lo, double hi) {
    return numbersCheck(
        std::move(write), [lo, hi](double n) { return n >= lo && n <= hi; },
        "must be within " + numberText(lo) + ".." + numberText(hi));
}

FieldCheck atLeastCheck(FieldWriter write, double lo) {
    return numbersCheck(
        std::move(write), [lo](double n) { return n >= lo; },
        lo == 0 ? "must not be negative" : "must be at least " + numberText(lo));
}

FieldCheck aboveCheck(FieldWriter write, double lo) {
    return numbersCheck(
        std::move(write), [lo](double n) { return n > lo; },
        lo == 0 ? "must be greater than zero" : "must be greater than " + numberText(lo));
}

// The predicate gets the whole owner, not the field; the writer runs only on failure, to show the
// field's value.
FieldCheck predicateCheck(FieldWriter write, std::string message, std::function<bool(const void* self)> ok) {
    return [write = std::move(write), message = std::move(message), ok = std::move(ok)](const void* self) {
        return ok(self) ? std::string() : message + ", got " + valueText(write(self));
    };
}

// The self pointer is untyped, so it must point to the very type that info describes. Paths grow
// on the way down: "items[2]" and field "count" give "items[2].count".
void checkRecord(const void* self, const RecordInfo& info, const std::string& path, const ProblemSink& sink) {
    for (const FieldInfo& f : info.fields)
        f.checkAll(self, path + "." + f.name, sink);
}

}
