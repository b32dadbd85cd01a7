/*
 * Runs a fan whose wind, stream line, blade and hum change together. Awake sizes the zone and
 * listens to the sound switch; Start reads the full force and then silences a fan that rests
 * stopped. OnActivated and OnReleased keep the holder list and call Switch, which restarts the
 * reaction with DoSpinUp or DoSpinDown. Each ramp starts from the values in place, so a turn in
 * mid-ramp carries on from there, while Update only steps the blade at the pace `resistance`
 * allows.
 */
#include "level/AirFan.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/HazardSound.h"
#include "services/SettingPanel.h"

namespace tovarra {
namespace {

// Covers a share of the remaining way, so repeated calls slow down as they near `to`: from 0
// toward 1 at 0.08 the values are 0.08, then 0.1536. The ramps therefore need an end threshold and
// set their final values outright.
float Approach(float from, float to, float share) {
    return from + (to - from) * share;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(AirFan);

void AirFan::Reflect(eng::Archive& archive) {
    TriggerableObject::Reflect(archive);
    archive.Field("audioSource", audioSource);
    archive.Field("fanSprites", fanSprites);
    archive.Field("blowSFX", blowSFX);
    archive.Field("ps", ps);
    archive.Field("lr", lr);
    archive.Field("bc", bc);
    archive.Field("pointEffector2D", pointEffector2D);
    archive.Field("isActive", isActive);
    archive.Field("delta", delta);
    archive.Field("reach", reach);
}

void AirFan::Awake() {
    ApplyReach();
    // Held for the fan's whole life: a fan hidden by its layer must still hear sound return.
    SettingPanel::onSoundChanged().Add(*this, [this](bool soundOn) { OnSoundChanged(soundOn); });
}

void AirFan::Start() {
    if (const eng::AreaEffector2D* wind = pointEffector2D.Get()) {
        // Must be read before RestOff, which sets the effector's force to zero; read afterwards, a
        // fan resting stopped would spin up to no wind.
        force = wind->forceMagnitude;
    }
    PlayHum();
    if (!isActive) {
        RestOff();
    }
    // The first frame shows at once; the blade turns on from the next.
    ShowBladeFrame();
    ++index;
}

void AirFan::ApplyReach() {
    eng::BoxCollider2D* zone = bc.Get();
    if (reach <= 0.0f || zone == nullptr) {
        return;
    }
    zone->SetSize({zone->size().x, reach});
    // Half the reach keeps the zone's near edge at the fan: a reach of 4 gives a box 4 long
    // centred at 2, spanning 0 to 4.
    zone->SetOffset({zone->offset().x, reach * 0.5f});
    if (eng::LineRenderer* stream = lr.Get(); stream != nullptr && stream->positionCount() >= 2) {
        const eng::Vec2 from = stream->GetPosition(0);
        stream->SetPosition(stream->positionCount() - 1, {from.x, from.y + reach});
    }
}

// Puts the fan at once into the state that DoSpinDown reaches gradually, for a fan that starts
// stopped.
void AirFan::RestOff() {
    if (eng::ParticleSystem* wind = ps.Get()) {
        wind->Stop();
    }
    SetStreamAlpha(0.0f);
    SetForce(0.0f);
    SetPitch(0.0f);
    if (eng::BoxCollider2D* zone = bc.Get()) {
        zone->SetEnabled(false);
    }
    StopHum();
    resistance = kStoppedResistance;
}

void AirFan::Update() {
    if (resistance < kStoppedResistance) {
        StepBlade(time().deltaTime());
    }
}

void AirFan::StepBlade(float deltaSeconds) {
    if (timer < delta) {
        // Dividing by resistance stretches each blade frame: with delta 0.05 it lasts about 0.05
        // seconds at resistance 1 and 0.25 at resistance 5.
        timer += deltaSeconds / resistance;
        return;
    }
    timer = 0.0f;
    ShowBladeFrame();
    ++index;
}

void AirFan::ShowBladeFrame() {
    // A fan without blade frames still blows; it just shows no turning blade.
    if (fanSprites.empty()) {
        return;
    }
    const int frame = index % static_cast<int>(fanSprites.size());
    // shownFrame_ starts at -1, so the first call gets past this test; after that the renderers
    // are touched only when the frame changes.
    if (frame == shownFrame_) {
        return;
    }
    for (std::size_t i = 0; i < fanSprites.size(); ++i) {
        if (eng::SpriteRenderer* picture = fanSprites[i].Get()) {
            picture->SetEnabled(static_cast<int>(i) == frame);
        }
    }
    shownFrame_ = frame;
}

float AirFan::CurrentForce() const {
    const eng::AreaEffector2D* wind = pointEffector2D.Get();
    return wind != nullptr ? wind->forceMagnitude : 0.0f;
}

bool AirFan::IsBlowing() const {
    const eng::BoxCollider2D* zone = bc.Get();
    return zone != nullptr && zone->enabled() && CurrentForce() > 0.0f;
}

void AirFan::OnSoundChanged(bool soundOn) {
    const eng::BoxCollider2D* zone = bc.Get();
    // The enabled zone stands for a running fan. DoSpinDown disables it only at its end, so a fan
    // still dying away counts as running here.
    const bool running = zone != nullptr && zone->enabled();
    // A stopped fan stays silent when sound comes back.
    HazardSound::ApplyLoop(audioSource.Get(), soundOn && running);
}

void AirFan::PlayHum() {
    if (eng::AudioSource* hum = audioSource.Get(); hum != nullptr && SettingPanel::isSFXEnabled) {
        hum->SetVolume(1.0f);
        hum->Play();
    }
}

void AirFan::StopHum() {
    if (eng::AudioSource* hum = audioSource.Get(); hum != nullptr && SettingPanel::isSFXEnabled) {
        hum->Stop();
    }
}

float AirFan::StreamAlpha() const {
    const eng::LineRenderer* stream = lr.Get();
    return stream != nullptr ? stream->startColor.a : 0.0f;
}

void AirFan::SetStreamAlpha(float alpha) {
    if (eng::LineRenderer* stream = lr.Get()) {
        stream->startColor = stream->startColor.WithAlpha(alpha);
    }
}

void AirFan::SetForce(float magnitude) {
    if (eng::AreaEffector2D* wind = pointEffector2D.Get()) {
        wind->forceMagnitude = magnitude;
    }
}

float AirFan::Pitch() const {
    const eng::AudioSource* hum = audioSource.Get();
    return hum != nullptr ? hum->pitch() : 0.0f;
}

void AirFan::SetPitch(float pitch) {
    if (eng::AudioSource* hum = audioSource.Get()) {
        hum->SetPitch(pitch);
    }
}

void AirFan::OnActivated(eng::GameObject& obj) {
    // A lever is not let go of here: it stays among the holders, so it turns a fan over once.
    if (AddTrigger(obj)) {
        Switch(true);
    }
}

void AirFan::OnReleased(eng::GameObject& obj) {
    // With two holders, releasing one leaves the fan turned; it goes back when the list is empty.
    if (RemoveTrigger(obj) && triggerObjs.empty()) {
        Switch(false);
    }
}

void AirFan::Switch(bool awayFromRest) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    // isActive is the resting state and is not changed by switching. A fan resting with isActive
    // true stops when turned away and runs when turned back; with false it is the reverse.
    const bool runs = awayFromRest ? !isActive : isActive;
    RestartReaction(runs ? DoSpinUp() : DoSpinDown());
}

eng::Routine AirFan::DoSpinUp() {
    co_await eng::NextFrame{};
    float alpha = StreamAlpha();
    if (eng::ParticleSystem* wind = ps.Get()) {
        wind->Play();
    }
    PlayHum();
    if (eng::BoxCollider2D* zone = bc.Get()) {
        zone->SetEnabled(true);
    }
    // The local alpha drives the loop, so the ramp ends even without a stream line. It covers 0.04
    // of the remaining way per frame, which from 0 takes about 124 frames, some two seconds at 60
    // frames per second.
    while (alpha < kStreamAlphaReached) {
        SetStreamAlpha(alpha);
        alpha = Approach(alpha, kStreamAlpha, kSpinUpRate * 0.5f);
        SetForce(Approach(CurrentForce(), force, kSpinUpRate));
        resistance = Approach(resistance, 1.0f, kSpinUpRate);
        SetPitch(Approach(Pitch(), 1.0f, kSpinUpRate));
        co_await eng::NextFrame{};
    }
    resistance = 1.0f;
    SetForce(force);
}

eng::Routine AirFan::DoSpinDown() {
    co_await eng::NextFrame{};
    float alpha = StreamAlpha();
    if (eng::ParticleSystem* wind = ps.Get()) {
        wind->Stop();
    }
    // The zone stays enabled during the ramp, so the weakening wind still pushes. From full alpha
    // this takes about 200 frames; without a stream line alpha reads 0 and the fan stops without a
    // ramp.
    while (alpha > kStreamAlphaGone) {
        SetStreamAlpha(alpha);
        alpha = Approach(alpha, 0.0f, kSpinDownRate * 0.5f);
        SetForce(Approach(CurrentForce(), 0.0f, kSpinDownRate));
        resistance = Approach(resistance, kStoppedResistance, kSpinDownRate);
        SetPitch(Approach(Pitch(), 0.0f, kSpinDownRate));
        co_await eng::NextFrame{};
    }
    if (eng::BoxCollider2D* zone = bc.Get()) {
        zone->SetEnabled(false);
    }
    StopHum();
    // Approach leaves this just under kStoppedResistance, and Update would then go on stepping the
    // blade; the exact value halts it.
    resistance = kStoppedResistance;
    SetForce(0.0f);
}

}  // namespace tovarra
