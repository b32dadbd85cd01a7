#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

class Component;
class World;

// A node of the scene tree: name, tag, layer, active flag, transform, ordered children and
// components. Objects are created and destroyed through their World, which owns the roots.
class GameObject final : public Object {
public:
    ~GameObject() override;

    World& world() const { return *world_; }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroying() const { return destroying_; }
    bool dontDestroyOnLoad = false;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    GameObject* root();
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return children_[index].get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Re-parents under `newParent` (nullptr: a root of the world), keeping the world pose by
    // default.
    void SetParent(GameObject* newParent, bool keepWorldPose = true);
    bool IsChildOf(const GameObject& ancestor) const;
    // Finds a descendant by a "/"-separated path of names, e.g. "Content/Dynamic/Door".
    GameObject* Find(std::string_view path) const;
    GameObject* FindChild(std::string_view name) const;
    // Path from the root, for diagnostics and the automation driver.
    std::string Path() const;

    // Transform. Rotation is about z in degrees, counter-clockwise.
    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalPosition(Vec2 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 s);
    Vec2 position() const;
    float rotation() const;
    Vec2 lossyScale() const;
    void SetPosition(Vec2 worldPosition);
    void SetRotation(float worldDegrees);
    void Translate(Vec2 delta) { SetPosition(position() + delta); }
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;
    Vec2 right() const { return TransformDirection({1, 0}); }
    Vec2 up() const { return TransformDirection({0, 1}); }
    // Bumped by every explicit transform change of this object, so physics can notice teleports.
    uint32_t transformVersion() const { return transformVersion_; }

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AddComponentByName(std::string_view typeName);

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get());
                match != nullptr && !IsDoomed(*component)) {
                return match;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get());
                match != nullptr && !IsDoomed(*component)) {
                result.push_back(match);
            }
        }
        return result;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& childObject : children_) {
            if (T* found = childObject->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* node = this; node != nullptr; node = node->parent_) {
            if (T* found = node->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

private:
    friend class World;
    friend class Component;
    friend class SceneIO;
    GameObject(World& world, std::string objectName);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            out.push_back(own);
        }
        for (const auto& childObject : children_) {
            childObject->CollectInChildren(out, includeInactive);
        }
    }
    static bool IsDoomed(const Component& component);
    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    void UpdateHierarchyActivation();
    void TransformChanged();
    std::unique_ptr<GameObject> DetachFromParent();

    World* world_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    uint32_t transformVersion_ = 0;

    // The world pose, computed on first read after a change of this object or a parent, in
    // exactly the arithmetic of the uncached chain so physics sees the same numbers.
    struct WorldPose {
        Vec2 position;
        float rotation = 0.0f;
        Vec2 scale{1.0f, 1.0f};
        float worldCos = 1.0f;  // of the world rotation
        float worldSin = 0.0f;
    };
    const WorldPose& Pose() const;
    void RefreshLocalTurn() const;
    mutable WorldPose pose_;
    mutable bool poseDirty_ = true;
    // Cosine and sine of the local rotation, kept until it changes.
    mutable float localCos_ = 1.0f;
    mutable float localSin_ = 0.0f;
    mutable bool localTurnDirty_ = false;
};

}  // namespace eng
