#include "level/Lever.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/GroundSnap.h"
#include "level/LeverScreen.h"
#include "level/SwitchContact.h"
#include "level/TriggerableObject.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Lever);

void Lever::Reflect(eng::Archive& archive) {
    // "type" names the component itself in content files.
    archive.Field("colorType", type);
    archive.Field("buttonTransform", buttonTransform);
    archive.Field("onSFX", onSFX);
    archive.Field("lastDir", lastDir);
    archive.Field("leverScreen", leverScreen);
    archive.Field("isFan", isFan);
    archive.Field("light", light);
}

void Lever::Start() {
    SnapToGround(gameObject());
    triggerListenners = TriggerableObject::FindListeners(gameObject(), type);
    std::erase_if(triggerListenners, [this](const eng::Handle<IOnTriggered>& listener) {
        return listener->IsFan() != isFan;
    });
    ShowListenerState(true);
}

void Lever::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!gameObject().activeInHierarchy() || !PressesSwitches(other.gameObject())) {
        return;
    }
    const int dir = SideOf(other);
    if (dir != lastDir) {
        Flip(dir);
    }
}

int Lever::SideOf(const eng::Collider2D& other) const {
    // The body decides, not the collider: a hero's feet may reach past its middle.
    const eng::Rigidbody2D* body = other.attachedRigidbody();
    const float x = body != nullptr ? body->position().x : other.gameObject().position().x;
    return x > position().x ? 1 : -1;
}

void Lever::Flip(int dir) {
    lastDir = dir;
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !onSFX.empty()) {
        sound->PlaySFX(onSFX);
    }
    // Copied: a listener's reaction may end the level and take this lever with it.
    const std::vector<eng::Handle<IOnTriggered>> listeners = triggerListenners;
    for (const eng::Handle<IOnTriggered>& listener : listeners) {
        if (IOnTriggered* target = listener.Get()) {
            target->OnActivated(gameObject());
        }
    }
    // Read after the listeners reacted. The screen shows the flip's result as the opposite of
    // the first listener's own flag, since a fan's flag is the state it rests in.
    ShowListenerState(false);
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    StopRoutine(swing_);
    swing_ = StartRoutine(DoSwing(dir));
}

IOnTriggered* Lever::FirstListener() const {
    return triggerListenners.empty() ? nullptr : triggerListenners.front().Get();
}

void Lever::ShowListenerState(bool screenShowsActive) {
    const IOnTriggered* first = FirstListener();
    if (first == nullptr) {
        return;
    }
    const bool active = first->IsActive();
    if (LeverScreen* screen = leverScreen.Get()) {
        screen->SetActive(screenShowsActive ? active : !active);
    }
    if (eng::GameObject* lamp = light.Get()) {
        lamp->SetActive(active);
    }
}

eng::Routine Lever::DoSwing(int dir) {
    const float target = kSwingDegrees * static_cast<float>(dir);
    float timer = kSwingSeconds;
    while (timer > 0.0f) {
        eng::GameObject* handle = buttonTransform.Get();
        if (handle == nullptr) {
            co_return;
        }
        handle->SetLocalRotation(eng::Lerp(handle->localRotation(), target, kSwingEasePerFrame));
        timer -= time().deltaTime();
        co_await eng::NextFrame{};
    }
    if (eng::GameObject* handle = buttonTransform.Get()) {
        handle->SetLocalRotation(target);
    }
}

}  // namespace tovarra
