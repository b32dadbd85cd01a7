/*
 * Runs the two heroes of the live level from the fixed step and passes the controls' calls to the
 * selected one. Start opens the level if its hero handles are live; otherwise FixedUpdate keeps
 * trying to adopt heroes from the level content, and neither camera nor magnet advances until that
 * works. BeginLevel resets the selection and resumes a stored magnet. BeginLevel and Switch set
 * selectedPlayer, which the camera follow, the zoom and the input calls read. The magnet counts
 * down in memory, with whole seconds written to the profile as they change and the exact time on
 * disable.
 */
#include "hero/PlayerManager.h"

#include <algorithm>
#include <cmath>

#include "core/common/CurrentRun.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/CameraShake.h"
#include "hero/OnScreenKeyHandler.h"
#include "hero/PlayerController.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(PlayerManager);

namespace {

// Level 0 when no run is live, so nothing keyed to a real level starts.
int CurrentLevel() {
    return CurrentRun::Level(0);
}

}  // namespace

// The signals are function statics, built on first use and shared by all managers, so a listener
// can connect before a manager exists and stays connected when another takes over.
eng::Event<int>& PlayerManager::onHeroSwitched() {
    static eng::Event<int> signal;
    return signal;
}

eng::Event<bool>& PlayerManager::onMagnetIconShown() {
    static eng::Event<bool> signal;
    return signal;
}

eng::Event<int>& PlayerManager::onMagnetSecondsShown() {
    static eng::Event<int> signal;
    return signal;
}

// Only these four fields pass through the archive; the selection and magnet state are set while
// the level runs.
void PlayerManager::Reflect(eng::Archive& archive) {
    archive.Field("players", players);
    archive.Field("offset", offset);
    archive.Field("switchSFX", switchSFX);
    archive.Field("speed", speed);
}

void PlayerManager::Start() {
    // The slot is emptied before the claim, so a manager already in it does not remain the
    // instance.
    ClearInstance();
    ClaimInstance(*this);
    if (HasHeroes() || AdoptLevelHeroes()) {
        BeginLevel();
    }
}

// The size alone proves nothing, because `players` starts out as two empty handles. Each handle
// must also point to a live hero.
bool PlayerManager::HasHeroes() const {
    return players.size() >= static_cast<std::size_t>(kHeroCount) &&
           std::all_of(players.begin(), players.end(),
                       [](const eng::Handle<PlayerController>& hero) { return bool(hero); });
}

bool PlayerManager::AdoptLevelHeroes() {
    eng::GameObject* content = CurrentRun::MapContent();
    if (content == nullptr || !content->activeInHierarchy()) {
        return false;
    }
    // A level that brings its own manager is that manager's to drive.
    PlayerManager* own = content->GetComponentInChildren<PlayerManager>();
    if (own != nullptr && own != this) {
        return false;
    }
    std::vector<PlayerController*> found = content->GetComponentsInChildren<PlayerController>();
    if (found.size() < static_cast<std::size_t>(kHeroCount)) {
        return false;
    }
    // Sorting by id makes players[0] the hero with the lowest id, whatever the order in the level:
    // ids 1, 0 become 0, 1. Heroes beyond the first two are left out.
    std::stable_sort(
        found.begin(), found.end(),
        [](const PlayerController* a, const PlayerController* b) { return a->id < b->id; });
    players.assign(found.begin(), found.begin() + kHeroCount);
    return true;
}

// Needs a live players[0], which it dereferences unchecked; both callers make sure of that through
// HasHeroes or AdoptLevelHeroes.
void PlayerManager::BeginLevel() {
    index = 0;
    isFollow = true;
    selectedPlayer = players[0];
    PlayerController& hero = *selectedPlayer;
    for (const eng::Handle<PlayerController>& other : players) {
        if (other && other.Get() != &hero) {
            ShowSelected(*other, false);
        }
    }
    // On the walk-in level hero 0 is selected by its walk-in, once it has arrived.
    ShowSelected(hero, CurrentLevel() != kWalkInLevel);
    if (CameraShake* camera = CameraShake::Instance()) {
        camera->MoveToValidPoint(hero.GetPos());
    }
    onHeroSwitched().Invoke(0);
    if (OnScreenKeyHandler* controls = OnScreenKeyHandler::Instance()) {
        controls->Clear();
    }
    // The whole seconds decide whether a magnet resumes. A stored 0 means none, even if a fraction
    // of a second was kept.
    int storedSeconds = PrefInfo::GetInt(pref_keys::kMagnetTime, 0);
    if (storedSeconds > 0) {
        isMagnetActive = true;
        onMagnetIconShown().Invoke(true);
        // The icon reads what is left from the start, not only from the next whole second.
        onMagnetSecondsShown().Invoke(storedSeconds);
        magnetTime = StoredMagnetTime(storedSeconds);
        // Matches what the profile holds, so the countdown writes nothing until the next whole
        // second is reached.
        lastTime = storedSeconds;
        EquipMagnet(true);
    } else {
        onMagnetIconShown().Invoke(false);
    }
}

// The exact time is trusted only if it truncates to the stored whole seconds. With 42.6 kept and
// 42 stored the magnet resumes at 42.6; with 42.6 kept and 90 stored, after a new pickup, the old
// value is ignored and 90 is used.
float PlayerManager::StoredMagnetTime(int wholeSeconds) {
    const float exact = PrefInfo::GetFloat(pref_keys::kMagnetTimeLeft, 0.0f);
    const bool agrees = exact > 0.0f && static_cast<int>(std::trunc(exact)) == wholeSeconds;
    return agrees ? exact : static_cast<float>(wholeSeconds);
}

// The instance check keeps a manager that has been replaced from writing its own old time over the
// current one's.
void PlayerManager::OnDisable() {
    // Only the fraction is new here: the whole seconds are already stored as they pass.
    if (Instance() == this && isMagnetActive && magnetTime > 0.0f) {
        PrefInfo::SetFloat(pref_keys::kMagnetTimeLeft, magnetTime);
    }
}

void PlayerManager::ShowSelected(PlayerController& hero, bool selected) {
    hero.SetActiveIndicator(selected);
    hero.isSelected = selected;
}

void PlayerManager::FixedUpdate() {
    // The slot may have been emptied since Start, for instance by another manager's release, so a
    // running manager claims it again.
    if (Instance() == nullptr) {
        ClaimInstance(*this);
    }
    if (!HasHeroes()) {
        // Only the manager in the slot may adopt heroes, so two managers do not both take the same
        // level.
        if (Instance() != this || !AdoptLevelHeroes()) {
            return;
        }
        BeginLevel();
    }
    FollowSelected();
    CountDownMagnet();
}

void PlayerManager::FollowSelected() {
    if (!isFollow) {
        return;
    }
    // Switch sets speed to 0, and the ramp then needs 0.075 × 11 = 0.825 seconds of fixed time to
    // reach full follow. The cap also brings the larger initial 0.2 down to 0.075 on the first
    // step.
    speed = std::min(speed + time().fixedDeltaTime() / kFollowRampDivisor, kFullFollowSpeed);
    if (CameraShake* camera = CameraShake::Instance()) {
        camera->Follow(FollowTarget(), speed);
    }
}

void PlayerManager::CountDownMagnet() {
    if (!isMagnetActive) {
        return;
    }
    if (magnetTime > 0.0f) {
        magnetTime -= time().fixedDeltaTime();
    }
    // Whole seconds go to the profile, so leaving the level keeps what was left of the magnet.
    int wholeSeconds = static_cast<int>(std::trunc(magnetTime));
    if (wholeSeconds != lastTime) {
        lastTime = wholeSeconds;
        PrefInfo::SetInt(pref_keys::kMagnetTime, wholeSeconds);
        onMagnetSecondsShown().Invoke(wholeSeconds);
    }
    if (magnetTime <= 0.0f) {
        EquipMagnet(false);
        isMagnetActive = false;
    }
}

PlayerController* PlayerManager::Selected() const {
    return selectedPlayer.Get();
}

int PlayerManager::SelectedIndex() const {
    // `index` only counts up, and the remainder turns it into a position: with two heroes, 3 gives
    // 1. The empty case avoids dividing by zero.
    return players.empty() ? 0 : index % static_cast<int>(players.size());
}

eng::Vec2 PlayerManager::FollowTarget() const {
    PlayerController* hero = Selected();
    return hero != nullptr ? hero->GetPos() + offset : offset;
}

void PlayerManager::Switch() {
    if (players.empty()) {
        return;
    }
    if (PlayerController* leaving = Selected()) {
        // The hero being left must stop before the selection moves on, because a later button
        // release goes to the new hero and would leave this one running.
        leaving->OnStop();
        ShowSelected(*leaving, false);
    }
    speed = 0.0f;
    ++index;
    int selected = SelectedIndex();
    selectedPlayer = players[static_cast<std::size_t>(selected)];
    if (PlayerController* arriving = Selected()) {
        ShowSelected(*arriving, true);
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !switchSFX.empty()) {
        sound->PlaySFX(switchSFX);
    }
    // Sent last, so listeners that ask for the selected hero already get the new one.
    onHeroSwitched().Invoke(selected);
}

void PlayerManager::Zoom(bool on) {
    // Set before the camera is looked up, so following pauses and resumes even when there is no
    // camera.
    isFollow = !on;
    CameraShake* camera = CameraShake::Instance();
    if (camera == nullptr) {
        return;
    }
    if (!on) {
        camera->ZoomOut();
        return;
    }
    eng::Vec2 around = Selected() != nullptr ? Selected()->GetPos() : eng::Vec2{};
    // The centre is never lower than y = 0: a hero at y = -3 is viewed around 0, one at y = 2
    // around 2.
    camera->ZoomIn({around.x, std::max(0.0f, around.y)}, kZoomedOutSize);
}

void PlayerManager::Check() {
    // The handles below are dereferenced without a check, so every hero must be live first.
    if (!HasHeroes()) {
        return;
    }
    bool allDone =
        std::all_of(players.begin(), players.end(),
                    [](const eng::Handle<PlayerController>& hero) { return hero->isDone; });
    if (!allDone) {
        return;
    }
    // Both heroes are switched off before the map is finished, whether or not a map turns out to
    // be live.
    for (const eng::Handle<PlayerController>& hero : players) {
        hero->isActive = false;
    }
    if (PlayerController* hero = Selected()) {
        hero->SetActiveIndicator(false);
    }
    if (!CurrentRun::FinishMap()) {
        eng::Log::Warn("PlayerManager: both heroes are home but no level map is live to finish");
    }
}

// Empty handles are skipped here and in the group calls below, so these can run with one hero or
// none.
void PlayerManager::Joy() {
    for (const eng::Handle<PlayerController>& hero : players) {
        if (hero) {
            hero->Win();
        }
    }
}

void PlayerManager::SetShield() {
    for (const eng::Handle<PlayerController>& hero : players) {
        if (hero) {
            hero->SetShield(true);
        }
    }
}

void PlayerManager::UpdateSkin() {
    for (const eng::Handle<PlayerController>& hero : players) {
        if (hero) {
            hero->UpdateSkin();
        }
    }
}

// Passes the state to the heroes only; the timer and the profile are handled by the callers in
// this class.
void PlayerManager::EquipMagnet(bool on) {
    for (const eng::Handle<PlayerController>& hero : players) {
        if (hero) {
            hero->EquipMagnet(on);
        }
    }
}

void PlayerManager::SetMagnet(bool /*unused*/) {
    onMagnetIconShown().Invoke(true);
    isMagnetActive = true;
    // Storing 90 also makes any exact time kept from an earlier magnet disagree, so
    // StoredMagnetTime will not pick it up.
    PrefInfo::SetInt(pref_keys::kMagnetTime, static_cast<int>(kMagnetSeconds));
    magnetTime = kMagnetSeconds;
    // The profile already holds the full time; the countdown writes from the next second on.
    lastTime = static_cast<int>(kMagnetSeconds);
    onMagnetSecondsShown().Invoke(lastTime);
    EquipMagnet(true);
}

// With no live selected hero, this and the other input calls do nothing.
void PlayerManager::LeftDown() {
    if (PlayerController* hero = Selected()) {
        hero->OnMoveLeft();
    }
}

void PlayerManager::LeftUp() {
    if (PlayerController* hero = Selected()) {
        hero->OnStop();
    }
}

void PlayerManager::RightDown() {
    if (PlayerController* hero = Selected()) {
        hero->OnMoveRight();
    }
}

// Ends in the same OnStop as LeftUp, which is not told which button was released.
void PlayerManager::RightUp() {
    if (PlayerController* hero = Selected()) {
        hero->OnStop();
    }
}

void PlayerManager::JumpDown() {
    if (PlayerController* hero = Selected()) {
        hero->OnJump();
    }
}

// Calls the hero's Stop, not the OnStop that button releases use.
void PlayerManager::Stop() {
    if (PlayerController* hero = Selected()) {
        hero->Stop();
    }
}

}  // namespace tovarra
