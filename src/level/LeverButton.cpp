#include "level/LeverButton.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "level/GroundSnap.h"
#include "level/SwitchContact.h"
#include "level/TriggerableObject.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LeverButton);

namespace {

bool StillStanding(const eng::Handle<eng::Collider2D>& body) {
    const eng::Collider2D* collider = body.Get();
    return collider != nullptr && collider->isActiveAndEnabled();
}

void CollectButtons(const eng::GameObject& root, std::vector<LeverButton*>& out) {
    for (LeverButton* button : root.GetComponentsInChildren<LeverButton>()) {
        out.push_back(button);
    }
}

}  // namespace

void LeverButton::Reflect(eng::Archive& archive) {
    // "type" names the component itself in content files.
    archive.Field("colorType", type);
    archive.Field("buttonTransform", buttonTransform);
    archive.Field("pressSFX", pressSFX);
    archive.Field("releaseSFX", releaseSFX);
    archive.Field("bc", bc);
}

void LeverButton::Start() {
    if (!bc) {
        bc = GetComponent<eng::BoxCollider2D>();
    }
    otherButtons = FindGroup();
    triggerListenners = TriggerableObject::FindListeners(gameObject(), type);
    // Start-up work of its own, kept apart from the cap: a body resting on the plate presses it
    // in the first physics step, and the plate must still settle onto the ground.
    settle_ = StartRoutine(DoSettle());
}

void LeverButton::OnDisable() {
    // An inactive plate sees nobody step off; whoever still stands on it enters again when it
    // comes back.
    holders_.clear();
}

std::vector<eng::Handle<LeverButton>> LeverButton::FindGroup() const {
    std::vector<LeverButton*> candidates;
    if (const eng::GameObject* parent = gameObject().parent()) {
        CollectButtons(*parent, candidates);
    } else {
        for (const auto& root : world().roots()) {
            CollectButtons(*root, candidates);
        }
    }
    std::vector<eng::Handle<LeverButton>> group;
    for (LeverButton* button : candidates) {
        if (button != this && button->type == type) {
            group.emplace_back(button);
        }
    }
    return group;
}

void LeverButton::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!gameObject().activeInHierarchy() || !PressesSwitches(other.gameObject())) {
        return;
    }
    if (std::find(holders_.begin(), holders_.end(), eng::Handle<eng::Collider2D>(&other)) ==
        holders_.end()) {
        holders_.emplace_back(&other);
    }
    Press(other);
}

void LeverButton::OnTriggerExit2D(eng::Collider2D& other) {
    if (!gameObject().activeInHierarchy() || !PressesSwitches(other.gameObject())) {
        return;
    }
    std::erase(holders_, eng::Handle<eng::Collider2D>(&other));
    if (!isTriggered) {
        return;
    }
    // Only the body that pressed the group lets it go; anyone else stepping off changes nothing.
    if (lastObj && lastObj.Get() != &other) {
        return;
    }
    Release();
    // Whoever still stands on the group presses it afresh, so listeners that toggle on every
    // press hear the hand-over as a release and a new press.
    if (eng::Collider2D* next = AnyHolderInGroup()) {
        Press(*next);
    }
}

bool LeverButton::IsHeld() {
    std::erase_if(holders_,
                  [](const eng::Handle<eng::Collider2D>& h) { return !StillStanding(h); });
    return !holders_.empty();
}

bool LeverButton::IsGroupHeld() {
    return AnyHolderInGroup() != nullptr;
}

eng::Collider2D* LeverButton::AnyHolderInGroup() {
    if (IsHeld()) {
        return holders_.front().Get();
    }
    for (const eng::Handle<LeverButton>& handle : otherButtons) {
        LeverButton* other = handle.Get();
        if (other != nullptr && other->IsHeld()) {
            return other->holders_.front().Get();
        }
    }
    return nullptr;
}

void LeverButton::Press(eng::Collider2D& body) {
    if (isTriggered || lastObj || !gameObject().activeInHierarchy()) {
        return;
    }
    lastObj = &body;
    isTriggered = true;
    Notify(true);
    AnimateCap(kCapDown);
    PlaySFX(pressSFX);
    // The guard above ends the round once every plate of the group is down.
    for (const eng::Handle<LeverButton>& handle : otherButtons) {
        if (LeverButton* other = handle.Get()) {
            other->Press(body);
        }
    }
}

void LeverButton::Release() {
    if (!isTriggered || !gameObject().activeInHierarchy()) {
        return;
    }
    isTriggered = false;
    lastObj.Reset();
    Notify(false);
    AnimateCap(kCapUp);
    PlaySFX(releaseSFX);
    for (const eng::Handle<LeverButton>& handle : otherButtons) {
        if (LeverButton* other = handle.Get()) {
            other->Release();
        }
    }
}

void LeverButton::Notify(bool pressed) {
    // Copied: a listener's reaction may end the level and take this plate with it.
    const std::vector<eng::Handle<IOnTriggered>> listeners = triggerListenners;
    for (const eng::Handle<IOnTriggered>& listener : listeners) {
        IOnTriggered* target = listener.Get();
        if (target == nullptr) {
            continue;
        }
        if (pressed) {
            target->OnActivated(gameObject());
        } else {
            target->OnReleased(gameObject());
        }
    }
}

void LeverButton::PlaySFX(const std::string& clip) const {
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(clip);
    }
}

void LeverButton::AnimateCap(eng::Vec2 target) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    // Only the cap's own motion is replaced; the settling goes on.
    StopRoutine(cap_);
    cap_ = StartRoutine(DoMoveCap(target));
}

eng::Routine LeverButton::DoSettle() {
    co_await eng::WaitSeconds{kSettleDelaySeconds};
    SnapToGround(gameObject());
}

eng::Routine LeverButton::DoMoveCap(eng::Vec2 target) {
    while (true) {
        eng::GameObject* cap = buttonTransform.Get();
        if (cap == nullptr) {
            co_return;
        }
        const eng::Vec2 local = cap->localPosition();
        if (std::fabs(local.y - target.y) <= kCapArrivedUnits) {
            cap->SetLocalPosition(target);
            co_return;
        }
        cap->SetLocalPosition(eng::Vec2::Lerp(local, target, kCapEasePerFrame));
        co_await eng::NextFrame{};
    }
}

}  // namespace tovarra
