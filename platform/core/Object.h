#pragma once

#include <memory>
#include <string>

namespace engine {

// What a scene object's handles share with it: whether it lives, and once it is gone, what it was.
struct ObjectLife {
    bool alive = true;
    std::string epitaph; // its class and its last path, written as it dies
};

// A handle to `life` was used to reach its target: says which one was gone and stops the game, in
// every build, rather than read freed memory.
[[noreturn]] void failDeadHandle(const ObjectLife* life);

// Base of everything a scene owns (objects and their components). Each carries a life token that
// handles share, so a handle tests false once its target has been destroyed.
class Object {
public:
    Object() = default;
    // Copies get a life of their own: a clone is never "the same" object as its source.
    Object(const Object&) : life_(std::make_shared<ObjectLife>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    bool alive() const { return life_->alive; }

protected:
    // Called by the owner when the object is gone for good; every handle goes false.
    void endLife() {
        life_->epitaph = describeForHandles();
        life_->alive = false;
    }
    // Its class and where it is, for a handle that outlives it.
    virtual std::string describeForHandles() const = 0;

private:
    template <class T> friend class Ref;
    std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
};

// A non-owning handle to a scene object or component. Tests false once the target is destroyed;
// reaching through a dead or empty handle stops the game with a message naming what it was.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->life_ : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        if (!get()) failDeadHandle(life_.get());
        return ptr_;
    }
    T& operator*() const { return *operator->(); }

    // Identity comparison that also works on dead handles (the stored pointer is never dereferenced).
    const T* address() const { return ptr_; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const ObjectLife> life_;
};

}
