#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A scene object: a name, a tag, an active flag, a transform and components. The world owns it.
class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    GameObject(World& world, std::string objectName);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return active_; }
    // Kept as activity changes (its own flag, an ancestor's, or its parent), never walked per call.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable/OnDisable of the affected components at once, as the flag changes.
    void SetActive(bool value);
    bool CompareTag(const std::string& other) const { return tag == other; }

    // The component takes effect at once: Awake and OnEnable run now when the object is active.
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T> T& AddComponent() { return static_cast<T&>(addComponent(std::make_unique<T>())); }

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) found.push_back(t);
        return found;
    }
    // Searches this object and then its descendants, depth first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>(); t && (includeInactive || activeInHierarchy())) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren<T>(found, includeInactive);
        return found;
    }
    Component* findComponent(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The hooks that the classes of its components override (those of a destroyed one until the end of
    // the frame), so a system can skip building calls that nobody on the object would take.
    HookMask componentHooks() const { return componentHooks_; }

    // Calls the described method `method` (no argument) on every component that has it.
    void SendMessage(const std::string& method);

    // Objects marked so are kept when another scene loads (roots only).
    bool survivesSceneLoad() const { return survives_; }
    bool destroyQueued() const { return destroyQueued_; }

protected:
    std::string describeForHandles() const override;

private:
    friend class World;
    friend class Component;
    friend class SceneLoader;
    friend class Transform;
    template <class T> void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (includeInactive || activeInHierarchy())
            for (T* t : GetComponents<T>())
                found.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().template collectInChildren<T>(found, includeInactive);
    }
    // Runs Awake/OnEnable or OnDisable on this subtree after its effective activity changed.
    void propagateActivity(bool nowActive);
    // Recomputes the cached activity of this object and everything below it.
    void refreshActivity();
    // Hands its activity to its components, which answer isActiveAndEnabled from their own copy.
    void refreshComponents();

    World* world_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool survives_ = false;
    bool destroyQueued_ = false;
    bool inScene_ = false; // false for templates, which never run
    HookMask componentHooks_ = 0;
};

}
