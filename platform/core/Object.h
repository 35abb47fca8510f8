#pragma once

#include <cassert>
#include <memory>

namespace engine {

// Base of everything a scene owns (objects and their components). Each carries a life token that
// handles watch, so a handle tests false once its target has been destroyed.
class Object {
public:
    Object() = default;
    // Copies get a life of their own: a clone is never "the same" object as its source.
    Object(const Object&) : life_(std::make_shared<char>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    bool alive() const { return life_ != nullptr; }

protected:
    // Called by the owner when the object is gone for good; every handle goes false.
    void endLife() { life_.reset(); }

private:
    template <class T> friend class Ref;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

// A non-owning handle to a scene object or component. Tests false once the target is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->life_ : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        assert(get() && "dereferencing a dead handle");
        return ptr_;
    }
    T& operator*() const { return *operator->(); }

    // Identity comparison that also works on dead handles (the stored pointer is never dereferenced).
    const T* address() const { return ptr_; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}
