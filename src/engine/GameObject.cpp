/*
 * Keeps the object tree and derives each object's effective activity and world pose from its own
 * values and its parent's. A parent owns its children and the world owns the roots, so moves in
 * the tree pass a unique_ptr from one owner to the next. Activity is pushed down at once and the
 * world is then notified. Poses are computed on demand: setters call TransformChanged to mark the
 * subtree dirty, and Pose refills the cache on the next read.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world) {}

GameObject::~GameObject() {
    // Children first, then components, so a component never outlives the object it points at.
    children_.clear();
    components_.clear();
}

bool GameObject::IsDoomed(const Component& component) {
    return component.destroying_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Under an inactive parent only this flag changes; activeInHierarchy_ stays false and no
    // notice goes out.
    activeSelf_ = active;
    UpdateHierarchyActivation();
}

void GameObject::UpdateHierarchyActivation() {
    bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
    if (activeInHierarchy_ == wasActive) {
        return;
    }
    // Every flag in the subtree is settled before any hook runs, so hooks see a consistent tree.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* node = stack.back();
        stack.pop_back();
        // This object is exempt: after SetActive(false) its own flag is already off, yet it did
        // change.
        if (node != this && !node->activeSelf_) {
            continue;  // it was inactive before and stays so, with its subtree
        }
        changed.push_back(node);
        // Pushed in reverse so they pop in sibling order: with children A and B, A and its subtree
        // are listed before B.
        for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    if (activeInHierarchy_) {
        world_->NotifyActivated(changed);
    } else {
        world_->NotifyDeactivated(changed);
    }
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& childObject : children_) {
        childObject->RefreshActiveInHierarchy(activeInHierarchy_);
    }
}

GameObject* GameObject::root() {
    GameObject* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return node;
}

int GameObject::SiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : world_->roots();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        auto self = world_->ReleaseRoot(*this);
        world_->AdoptRoot(std::move(self), index);
        return;
    }
    auto& siblings = parent_->children_;
    int current = SiblingIndex();
    auto self = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The index counts positions after the removal. Moving A to 2 in A B C D leaves B C D and
    // gives B C A D; an index of 9 is clamped to 3 and puts A last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
    world_->index_.OrderChanged();
}

// An object counts as a child of itself, so SetParent also refuses to make an object its own
// parent.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* node = this; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

// Hands ownership to the caller, who must place the object again or it is destroyed with the
// pointer. The pose is not marked dirty here; SetParent does that afterwards.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (parent_ == nullptr) {
        return world_->ReleaseRoot(*this);
    }
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) {
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent '{}' under its own descendant '{}'", Path(), newParent->Path());
        return;
    }
    // Read before detaching, because a dirty pose is computed through parent_.
    Vec2 worldPosition = position();
    float worldRotation = rotation();
    Vec2 worldScale = lossyScale();

    std::unique_ptr<GameObject> self = DetachFromParent();
    if (newParent == nullptr) {
        world_->AdoptRoot(std::move(self));
    } else {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    }
    world_->index_.OrderChanged();
    if (keepWorldPose) {
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is zero, the world value is used instead of dividing by zero.
        Vec2 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vec2{1, 1};
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    // Needed even when the local values are kept, because the new parent gives them a different
    // world pose.
    TransformChanged();

    // Moving under an inactive parent (or out of one) changes activeInHierarchy like SetActive.
    UpdateHierarchyActivation();
}

// Looks at direct children only, inactive ones included; among equal names the first sibling wins.
GameObject* GameObject::FindChild(std::string_view childName) const {
    for (const auto& childObject : children_) {
        if (childObject->name == childName) {
            return childObject.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    // "arm/hand" takes "arm", then "hand". Empty parts stay on the same node, so a doubled slash
    // is ignored and an empty path returns this object; a missing child ends the loop with null.
    while (!path.empty() && node != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        node = part.empty() ? node : node->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    if (parent_ == nullptr) {
        return name;
    }
    return parent_->Path() + "/" + name;
}

// Visits the whole subtree even where poses are already dirty, so each descendant's version rises
// too.
void GameObject::TransformChanged() {
    ++transformVersion_;
    poseDirty_ = true;
    for (auto& childObject : children_) {
        childObject->TransformChanged();
    }
}

void GameObject::SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    TransformChanged();
}

void GameObject::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    localTurnDirty_ = true;
    TransformChanged();
}

void GameObject::SetLocalScale(Vec2 s) {
    localScale_ = s;
    TransformChanged();
}

void GameObject::RefreshLocalTurn() const {
    // Moves and scalings keep the cached sine and cosine; only setting the rotation marks them
    // dirty.
    if (localTurnDirty_) {
        localCos_ = std::cos(localRotation_ * kDegToRad);
        localSin_ = std::sin(localRotation_ * kDegToRad);
        localTurnDirty_ = false;
    }
}

const GameObject::WorldPose& GameObject::Pose() const {
    if (!poseDirty_) {
        return pose_;
    }
    if (parent_ == nullptr) {
        pose_.position = localPosition_;
        pose_.rotation = localRotation_;
        pose_.scale = localScale_;
    } else {
        const WorldPose& up = parent_->Pose();
        pose_.position = parent_->TransformPoint(localPosition_);
        pose_.rotation = up.rotation + localRotation_;
        // Scales multiply per axis, so the shear of a turned child under an unevenly scaled parent
        // is not represented.
        pose_.scale = {up.scale.x * localScale_.x, up.scale.y * localScale_.y};
    }
    pose_.worldCos = std::cos(pose_.rotation * kDegToRad);
    pose_.worldSin = std::sin(pose_.rotation * kDegToRad);
    poseDirty_ = false;
    return pose_;
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
    RefreshLocalTurn();
    // Scale, turn, offset, then the parent's transform. With scale 2, a turn of 180 and an offset
    // of (10, 0), the point (1, 0) becomes (2, 0), (-2, 0) and then (8, 0) in the parent's space.
    Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    Vec2 inParent = scaled.RotatedBy(localCos_, localSin_) + localPosition_;
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    // Ancestors are undone first, then this object's steps in reverse order. A zero scale cannot
    // be inverted, so that axis gives 0.
    Vec2 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    Vec2 unrotated = (inParent - localPosition_).Rotated(-localRotation_);
    return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0.0f,
            localScale_.y != 0 ? unrotated.y / localScale_.y : 0.0f};
}

Vec2 GameObject::TransformDirection(Vec2 local) const {
    const WorldPose& pose = Pose();
    return local.RotatedBy(pose.worldCos, pose.worldSin);
}

Vec2 GameObject::position() const {
    return Pose().position;
}

float GameObject::rotation() const {
    return Pose().rotation;
}

Vec2 GameObject::lossyScale() const {
    return Pose().scale;
}

void GameObject::SetPosition(Vec2 worldPosition) {
    localPosition_ =
        parent_ != nullptr ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    TransformChanged();
}

void GameObject::SetRotation(float worldDegrees) {
    // Pose adds the parent's angle, so it is subtracted here: 30 under a parent at 90 is stored as
    // -60.
    localRotation_ = parent_ != nullptr ? worldDegrees - parent_->rotation() : worldDegrees;
    localTurnDirty_ = true;
    TransformChanged();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // Set before registration, because Component reaches its world and name through this pointer.
    attached.gameObject_ = this;
    components_.push_back(std::move(component));
    world_->RegisterComponent(attached);
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
    std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
    if (!component) {
        Log::Error("Unknown component type '{}' on '{}'", typeName, Path());
        return nullptr;
    }
    Component* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

}  // namespace eng
