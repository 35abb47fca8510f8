#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"

#include <string>
#include <type_traits>

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

// What a solid contact reports to the behaviours on both objects.
struct Collision {
    Ref<GameObject> gameObject; // the other object
    Ref<Collider> collider;     // the other collider
};

// The hooks the world calls on the components that override them, and only on those.
enum class Hook : unsigned {
    FixedUpdate,
    Update,
    LateUpdate,
    OnGUI,
    OnTriggerEnter,
    OnTriggerStay,
    OnTriggerExit,
    OnCollisionEnter
};
using HookMask = unsigned;
constexpr HookMask hookBit(Hook hook) {
    return 1u << static_cast<unsigned>(hook);
}
constexpr HookMask kEveryHook = ~0u;

// Everything attached to a scene object: engine components and the game's behaviours alike. The
// world calls the lifecycle hooks in the order of its frame; each class describes its fields and
// methods in a TypeInfo (see Describe.h) and declares itself with COMPONENT(Class).
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    virtual const TypeInfo& type() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Reads only the component itself: the frame asks it of every component it calls.
    bool isActiveAndEnabled() const { return enabled_ && !destroyQueued_ && ownerRunning_; }
    // Set once Destroy was called on the component or its object; removal follows at frame end.
    bool destroyQueued() const { return destroyQueued_; }
    bool started() const { return started_; }
    long sequence() const { return sequence_; }
    // Which of the hooks its class overrides (COMPONENT fills it in).
    virtual HookMask hooks() const { return kEveryHook; }
    bool overrides(Hook hook) const { return (hooks_ & hookBit(hook)) != 0; }

    // Lifecycle: "when created" is Awake, "when it first runs" Start, "whenever enabled" OnEnable.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

    // Calls the described method `method` of this component `seconds` of game time from now.
    void Invoke(const std::string& method, float seconds);
    void CancelInvoke();
    // Runs the routine up to its first wait now; it resumes after Update while its object lives.
    void StartCoroutine(Routine routine);
    // Starts the described routine method `method` (a method returning Routine).
    void StartCoroutine(const std::string& method);

    // Calls the described method by name; false when the class has no such method or the argument
    // does not fit.
    bool callMethod(const std::string& method, const Arg& arg = {});

protected:
    std::string describeForHandles() const override;

private:
    friend class GameObject;
    friend class LiveFieldChecks;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyQueued_ = false;
    bool listed_ = false;       // in the world's lists of enabled components
    bool ownerRunning_ = false; // a copy of its object's activity in the hierarchy, while not destroyed
    long sequence_ = 0;         // creation order, the tie-break of execution order
    int liveChecksSlot_ = -1;   // where the world's live field checks hold it, while watched
    HookMask hooks_ = kEveryHook;
};

// The hooks a class overrides: a member the class (or a base below Component) declares again names
// that class, not Component.
template <class C, class R, class... A> constexpr bool declaredBelowComponent(R (C::*)(A...)) {
    return !std::is_same_v<C, Component>;
}
template <class... Members> constexpr HookMask overriddenHooks(Members... members) {
    HookMask mask = 0;
    unsigned bit = 0;
    ((mask |= declaredBelowComponent(members) ? 1u << bit : 0u, ++bit), ...);
    return mask;
}

// Declares the glue every concrete component class needs; its description lives in the .cpp as
// `const engine::TypeInfo& Class::describe()`.
#define COMPONENT(Class)                                                                                     \
public:                                                                                                      \
    using Self = Class;                                                                                      \
    static constexpr const char* describedName = #Class;                                                     \
    static const ::engine::TypeInfo& describe();                                                             \
    const ::engine::TypeInfo& type() const override {                                                        \
        return describe();                                                                                   \
    }                                                                                                        \
    std::unique_ptr<::engine::Component> clone() const override {                                            \
        return std::make_unique<Class>(*this);                                                               \
    }                                                                                                        \
    ::engine::HookMask hooks() const override {                                                              \
        /* in the order of engine::Hook */                                                                   \
        return ::engine::overriddenHooks(&Class::FixedUpdate, &Class::Update, &Class::LateUpdate,            \
                                         &Class::OnGUI, &Class::OnTriggerEnter, &Class::OnTriggerStay,       \
                                         &Class::OnTriggerExit, &Class::OnCollisionEnter);                   \
    }

// For abstract bases that describe fields but are never placed themselves.
#define ABSTRACT_COMPONENT(Class)                                                                            \
public:                                                                                                      \
    using Self = Class;                                                                                      \
    static constexpr const char* describedName = #Class;                                                     \
    static const ::engine::TypeInfo& describe();

}
