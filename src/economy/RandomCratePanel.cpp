/*
 * Deals prizes to the crates and trades keys for openings. SetUp resets the counts and deals; a
 * pressed crate then comes in through OnSelect, which spends a key and, when the keys run out,
 * shows either the close button or the offer of a rewarded video. Taking the offer refills the
 * keys without a new deal, so crates opened before stay open. dealing_ goes up at each SetUp and
 * at each Close that ends an open panel, which lets a late video callback see that its deal is
 * over.
 */
#include "economy/RandomCratePanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "economy/RandomCrateButton.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RandomCratePanel);

void RandomCratePanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("prizeInfos", prizeInfos);
    archive.Field("buttons", buttons);
    archive.Field("keys", keys);
    archive.Field("openMoreBtn", openMoreBtn);
    archive.Field("skipObj", skipObj);
    archive.Field("closeObj", closeObj);
    archive.Field("keyObj", keyObj);
    archive.Field("bestPrizeText", bestPrizeText);
    archive.Field("openSFXs", openSFXs);
    archive.Field("keySFX", keySFX);
}

void RandomCratePanel::Awake() {
    ClaimInstance(*this);
    BindButtons();
}

void RandomCratePanel::BindButtons() {
    // A holder that is empty or has no Button is passed over, so the panel still works without it.
    // Skip and close both lead to Close.
    const auto bind = [this](const eng::Handle<eng::GameObject>& holder,
                             void (RandomCratePanel::*press)()) {
        eng::GameObject* object = holder.Get();
        if (eng::Button* button = object ? object->GetComponent<eng::Button>() : nullptr) {
            button->onClick.Add(*this, [this, press] {
                if (SoundManager* sound = SoundManager::Instance()) {
                    sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
                }
                (this->*press)();
            });
        }
    };
    bind(openMoreBtn, &RandomCratePanel::SelectMore);
    bind(skipObj, &RandomCratePanel::Close);
    bind(closeObj, &RandomCratePanel::Close);
}

void RandomCratePanel::SetUp() {
    didUseAd_ = false;
    count_ = 0;
    totalOpen_ = 0;
    totalKey_ = kKeysPerSet;
    ++dealing_;
    // SetKey below starts no animation while the panel's object is inactive, so the panel is
    // opened first.
    if (!isOpen()) {
        Open();
    }
    // The saved value under kKey is cleared; from here on the keys of this deal are counted in
    // totalKey_ alone.
    PrefInfo::SetInt(pref_keys::kKey, 0);
    UpdateKey();
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        SetKey(i);
    }
    SetShown(keyObj, true);
    SetShown(openMoreBtn, false);
    SetShown(skipObj, false);
    SetShown(closeObj, false);
    // Relies on content listing the best prize last, with its id as the coin amount. The empty
    // check is needed because back() on an empty vector is undefined.
    if (eng::Label* best = bestPrizeText.Get(); best != nullptr && !prizeInfos.empty()) {
        best->SetText(fmt::format("{}<sprite=0>", prizeInfos.back().id));
    }
    Deal();
}

void RandomCratePanel::Deal() {
    // Prizes are drawn from a copy without putting them back, so a table entry is dealt at most
    // once and the content list stays whole. From A, B, C a pick of 1 deals B and leaves A, C for
    // the next crate.
    std::vector<PrizeInfo> pool = prizeInfos;
    eng::Random& random = world().looksRandom();
    for (const eng::Handle<RandomCrateButton>& holder : buttons) {
        RandomCrateButton* crate = holder.Get();
        if (crate == nullptr || pool.empty()) {
            continue;
        }
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())));
        crate->SetUp(pool[pick]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

void RandomCratePanel::UpdateKey() {
    // The row empties from its end: with two keys left, images 0 and 1 show and image 2 hides.
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        if (eng::Image* key = keys[static_cast<std::size_t>(i)].Get()) {
            key->gameObject().SetActive(i < totalKey_);
        }
    }
}

void RandomCratePanel::SetKey(int index) {
    // Content sets the length of the key row while the routine slots are fixed at three, so the
    // index must fit both.
    if (index < 0 || index >= static_cast<int>(keyRoutines_.size()) ||
        index >= static_cast<int>(keys.size())) {
        return;
    }
    auto& routine = keyRoutines_[static_cast<std::size_t>(index)];
    // Two routines on one key would fade and shrink it twice as fast.
    StopRoutine(routine);
    if (gameObject().activeInHierarchy()) {
        routine = StartRoutine(DoShowKey(index));
    }
}

eng::Routine RandomCratePanel::DoShowKey(int index) {
    eng::Image* key = keys[static_cast<std::size_t>(index)].Get();
    if (key == nullptr) {
        co_return;
    }
    // The image may be destroyed while the routine waits, so after the first wait it is reached
    // through this handle and not through the raw pointer.
    eng::Handle<eng::Image> held = key;
    key->gameObject().SetLocalScale({kKeyStartScale, kKeyStartScale});
    key->color.a = 0.0f;
    // Staggers the row in real time: key 0 comes at once, key 1 after about 0.43 seconds, key 2
    // after about 0.87.
    co_await eng::WaitRealSeconds{static_cast<float>(index) * kKeySpacingSeconds};
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(keySFX), 1.0f);
    }
    while (held && held->color.a < 1.0f) {
        // The fade runs on real time and takes half a second, while the size drops 0.3 per frame:
        // 3.0, 2.7, down to 1.0 in seven frames. At a very low frame rate the fade ends first, so
        // the size is set once more after the loop.
        held->color.a =
            std::min(1.0f, held->color.a + kKeyFadePerSecond * time().unscaledDeltaTime);
        const float scale = std::max(1.0f, held->gameObject().localScale().x - kKeyShrinkPerFrame);
        held->gameObject().SetLocalScale({scale, scale});
        co_await eng::NextFrame{};
    }
    if (held) {
        held->gameObject().SetLocalScale({1.0f, 1.0f});
        held->color.a = 1.0f;
    }
}

bool RandomCratePanel::OnSelect(RandomCrateButton& /*crate*/) {
    // A refusal changes no count, and the crate stays closed.
    if (!isOpen() || totalKey_ <= 0) {
        return false;
    }
    --totalKey_;
    ++totalOpen_;
    UpdateKey();
    if (totalKey_ == 0) {
        // With nine crates and three keys a set, the third and sixth openings bring the offer, and
        // the ninth finds nothing left to open and shows the close button.
        if (totalOpen_ >= static_cast<int>(buttons.size())) {
            SetShown(closeObj, true);
        } else {
            SetShown(keyObj, false);
            SetShown(openMoreBtn, true);
            SetShown(skipObj, true);
            // Opened crates ignore this, so locks appear on the closed ones.
            ShowCrateStates(false);
        }
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !openSFXs.empty()) {
        // count_ numbers the openings within the current set of keys, so the clips play in list
        // order. With a list shorter than the set, the last clip repeats: two clips play as 0, 1,
        // 1.
        const auto clip =
            std::min<std::size_t>(static_cast<std::size_t>(count_), openSFXs.size() - 1);
        sound->PlaySFX(std::string_view(openSFXs[clip]), 1.0f);
    }
    ++count_;
    return true;
}

void RandomCratePanel::SelectMore() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr || !isMoreOffered()) {
        return;
    }
    // The video may end after the panel is gone or dealt anew, so the callback carries a handle
    // and the deal's number instead of trusting this pointer.
    eng::Handle<RandomCratePanel> self = this;
    const int dealing = dealing_;
    master->ShowRewardedAd([self, dealing](bool paid) {
        RandomCratePanel* panel = self.Get();
        // Keys are bought once per offer, and never for a deal that has ended.
        if (!paid || panel == nullptr || panel->dealing_ != dealing || !panel->isMoreOffered()) {
            return;
        }
        panel->didUseAd_ = true;
        panel->totalKey_ = kKeysPerSet;
        // The clips start over with the new keys, but totalOpen_ runs on, since it decides when
        // the last crate is open.
        panel->count_ = 0;
        panel->UpdateKey();
        for (int i = 0; i < static_cast<int>(panel->keys.size()); ++i) {
            panel->SetKey(i);
        }
        SetShown(panel->keyObj, true);
        SetShown(panel->openMoreBtn, false);
        SetShown(panel->skipObj, false);
        SetShown(panel->closeObj, false);
        panel->ShowCrateStates(true);
        AnalyticsManager::LogEvent("REWARDAD_MOREKEY");
    });
}

void RandomCratePanel::ShowCrateStates(bool active) {
    for (const eng::Handle<RandomCrateButton>& crate : buttons) {
        if (RandomCrateButton* shown = crate.Get()) {
            shown->SetState(active);
        }
    }
}

void RandomCratePanel::Close() {
    if (!isOpen()) {
        return;
    }
    // A second Close on a closed panel returns above, so the number changes once per closing. A
    // video that ends later no longer matches it and gives no keys.
    ++dealing_;
    CardPanel::Close();
}

bool RandomCratePanel::isMoreOffered() const {
    const eng::GameObject* more = openMoreBtn.Get();
    // The button's own active flag is the record of the offer. If openMoreBtn is empty, SelectMore
    // does nothing.
    return isOpen() && more != nullptr && more->activeSelf();
}

bool RandomCratePanel::isCloseShown() const {
    const eng::GameObject* close = closeObj.Get();
    return isOpen() && close != nullptr && close->activeSelf();
}

bool RandomCratePanel::isSkipShown() const {
    const eng::GameObject* skip = skipObj.Get();
    return isOpen() && skip != nullptr && skip->activeSelf();
}

void RandomCratePanel::SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

}  // namespace tovarra
