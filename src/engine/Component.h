#pragma once

#include <functional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/ComponentKind.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {

class Animated;
class Archive;
class Collider2D;
struct Collision2D;
struct Time;
class Random;

// Behaviour attached to a GameObject. The World calls the lifecycle hooks in the order the
// design fixes; game code overrides the ones it needs.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    World& world() const { return gameObject_->world(); }
    const std::string& name() const { return gameObject_->name; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

    // The name used in content files; declared by TOVARRA_COMPONENT.
    virtual std::string_view TypeName() const = 0;
    // Reads or writes the fields that content files and instantiation copy.
    virtual void Reflect(Archive& archive) {}
    // Lower runs earlier within each phase; managers use negative values.
    virtual int ExecutionOrder() const { return 0; }
    // Bits of ComponentKind the world lists this component under while it is enabled.
    virtual uint32_t IndexKinds() const { return 0; }
    // The component as animation advances it, for those listed under ComponentKind::Animated.
    virtual Animated* AsAnimated() { return nullptr; }
    // Whether the contact hooks may do anything; engine parts that never handle contacts say
    // no, so contacts neither describe themselves nor call empty hooks for them.
    virtual bool ReceivesContacts() const { return true; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    // The update hooks a component has, so each phase visits only those (TOVARRA_COMPONENT).
    enum UpdatePhase : uint32_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllPhases = 7 };
    virtual uint32_t UpdatePhases() const { return kAllPhases; }
    template <typename T>
    static constexpr uint32_t UpdatePhasesOf() {
        using Inherited = void (Component::*)();
        return (std::is_same_v<decltype(&T::FixedUpdate), Inherited> ? 0u : kFixedUpdate) |
               (std::is_same_v<decltype(&T::Update), Inherited> ? 0u : kUpdate) |
               (std::is_same_v<decltype(&T::LateUpdate), Inherited> ? 0u : kLateUpdate);
    }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact hooks, delivered to the collider's object and its body's object.
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    // A particle of the system on `system` touched a collider of this object or its body's
    // object; only systems that ask for collision reports send it, at most once a frame.
    virtual void OnParticleCollision(GameObject& system) {}

    // Visibility notices from renderers on this object.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Routines: refused with a log line while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    // Timed calls follow the routine rules: stopped by deactivation and by StopAllRoutines.
    RoutineHandle Invoke(std::function<void()> call, float delaySeconds, bool realTime = false);
    RoutineHandle InvokeRepeating(std::function<void()> call, float delaySeconds,
                                  float repeatSeconds);

    // Shortcuts to the object.
    template <typename T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        return gameObject_->GetComponentInParent<T>();
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentsInChildren<T>(includeInactive);
    }
    Vec2 position() const { return gameObject_->position(); }
    const Time& time() const;
    Random& random() const;

    bool isAwake() const { return awoken_; }
    bool hasStarted() const { return started_; }
    bool isDestroying() const { return destroying_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
    bool destroying_ = false;
    std::vector<RoutineHandle> routines_;
};

}  // namespace eng

// Declares a component's file name; place at the top of the class body.
#define TOVARRA_COMPONENT(Type)                                                               \
public:                                                                                       \
    static constexpr std::string_view kTypeName = #Type;                                      \
    std::string_view TypeName() const override {                                              \
        return kTypeName;                                                                     \
    }                                                                                         \
    /* A subclass without its own declaration may add hooks this one cannot see. */           \
    uint32_t UpdatePhases() const override {                                                  \
        using Declaring = std::remove_cvref_t<decltype(*this)>;                               \
        return typeid(*this) == typeid(Declaring) ? UpdatePhasesOf<Declaring>() : kAllPhases; \
    }                                                                                         \
                                                                                              \
private:
