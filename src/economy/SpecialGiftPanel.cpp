/*
 * Shows one gift view out of `objs` in a card and holds the game's time scale at zero until Close
 * puts it back. A gift box enters through the hook, which sets the box first; the home screen
 * enters through SetUp(), which checks the pause and clears the box. Both end in SetUp(GiftType).
 * `last` keeps the shown type: it is the index into `objs` and also the type the next home draw
 * avoids. Ways out must go through Close, or the game stays frozen.
 */
#include "economy/SpecialGiftPanel.h"

#include "core/common/CurrentRun.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "economy/SpecialGiftView.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "level/GiftBox.h"
#include "services/LocalNotificationManager.h"
#include "services/SoundManager.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpecialGiftPanel);

namespace {

// Gift boxes in levels open this panel through their hook from start-up.
const bool kGiftBoxesHooked = [] {
    GiftBox::hooks().open = [](eng::GameObject& box, GiftType type) {
        if (SpecialGiftPanel* panel = SpecialGiftPanel::Instance()) {
            // The box goes in before SetUp because the view's own SetUp asks isInLevel to choose
            // its analytics event.
            panel->SetGiftBox(&box);
            panel->SetUp(type);
        }
    };
    return true;
}();

eng::Routine CloseOnceTheAdIsGone(SpecialGiftPanel& panel) {
    co_await eng::WaitUntil{[] { return !LocalNotificationManager::isShowingAd(); }};
    panel.Close();
}

eng::Routine ShowCloseLater(SpecialGiftPanel& panel) {
    // The wait runs on real seconds because the time scale is zero while the panel is open.
    co_await eng::WaitRealSeconds{SpecialGiftPanel::kCloseShownSeconds};
    panel.ActiveClose();
}

}  // namespace

void SpecialGiftPanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("objs", objs);
    archive.Field("closeBtn", closeBtn);
}

void SpecialGiftPanel::Awake() {
    ClaimInstance(*this);
    BindButtons();
}

void SpecialGiftPanel::BindButtons() {
    eng::GameObject* holder = closeBtn.Get();
    if (eng::Button* button = holder ? holder->GetComponent<eng::Button>() : nullptr) {
        button->onClick.Add(*this, [this] {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
            }
            Close();
        });
    }
}

void SpecialGiftPanel::SetUp() {
    const std::int64_t now = PrefInfo::Now().ToSeconds();
    const int pause =
        PrefInfo::GetInt(pref_keys::kTimeBetweenPopup, pref_keys::kDefaultTimeBetweenPopup);
    // With a pause of 60 and a last showing at second 1000, second 1059 is refused and second 1060
    // may open.
    if (isOpen() || (lastShown_ && now - *lastShown_ < pause)) {
        return;
    }
    // A gift never piles onto a message the home screen opened with; it waits for a later one.
    if (const BackButtonController* back = BackButtonController::Instance();
        back != nullptr && back->Top() != nullptr) {
        return;
    }
    // Dropping an old box makes isInLevel false, so the view logs this gift under the home prefix.
    giftBox.Reset();
    SetUp(DrawHomeGift());
    // Set after the call, because SetUp(GiftType) clears the flag when it opens a closed panel.
    isHomePopUp_ = true;
}

GiftType SpecialGiftPanel::DrawHomeGift() {
    const bool trialRuns = PrefInfo::GetTrialSkin() != PrefInfo::kNoSkin;
    const int kinds = trialRuns ? kGiftTypesWithoutTrialGift : kGiftTypes;
    eng::Random& random = world().looksRandom();
    int type = random.Range(0, kinds);
    // Draws again until the type differs from the last one shown. With `last` at 2 a draw of 2 is
    // thrown away; at the initial -1 the first draw stands. More than one kind is needed for the
    // loop to end.
    while (type == last && kinds > 1) {
        type = random.Range(0, kinds);
    }
    return static_cast<GiftType>(type);
}

void SpecialGiftPanel::SetUp(GiftType type) {
    // A view with no skin left calls this again while the panel is open and the scale is already
    // zero. Saving the scale only from the closed state keeps the real value, say 1.0, for Close
    // to restore.
    if (!isOpen()) {
        timeScaleBefore_ = world().time().timeScale;
        isHomePopUp_ = false;
    }
    world().time().timeScale = 0.0f;
    lastShown_ = PrefInfo::Now().ToSeconds();
    last = static_cast<int>(type);
    const auto shown = static_cast<std::size_t>(type);
    for (std::size_t i = 0; i < objs.size(); ++i) {
        if (SpecialGiftView* view = objs[i].Get()) {
            view->SetActive(i == shown);
        }
    }
    if (!isOpen()) {
        Open();
    }
    if (eng::GameObject* close = closeBtn.Get()) {
        close->SetActive(false);
    }
    // A second gift shown in the same opening cancels the first one's timer, so its close button
    // waits the full delay again.
    StopRoutine(closeShown_);
    if (gameObject().activeInHierarchy()) {
        closeShown_ = StartRoutine(ShowCloseLater(*this));
    }
    eng::Log::Info("SpecialGiftPanel.SetUp {}", last);
    // This comes last because the view may call back into this method with another type. Anything
    // set after it would act on top of the newer gift.
    if (SpecialGiftView* view = shown < objs.size() ? objs[shown].Get() : nullptr) {
        view->SetUp();
    }
}

void SpecialGiftPanel::Update() {
    // A home gift never stands over a level that has started since: it leaves, and the level
    // runs at its own pace.
    if (isOpen() && isHomePopUp_ && CurrentRun::MapContent() != nullptr &&
        !CurrentRun::IsLevelDone()) {
        Close();
    }
}

void SpecialGiftPanel::SetGiftBox(eng::GameObject* box) {
    giftBox = box;
}

void SpecialGiftPanel::HideGiftBox() {
    if (eng::GameObject* box = giftBox.Get()) {
        box->SetActive(false);
    }
    // From here isInLevel answers false, so whoever needs to know where the gift came from must
    // ask before this call.
    giftBox.Reset();
}

void SpecialGiftPanel::ActiveClose() {
    if (eng::GameObject* close = closeBtn.Get()) {
        close->SetActive(true);
    }
}

void SpecialGiftPanel::CloseAfterAd() {
    StopRoutine(closeAfterAd_);
    // Without an ad on screen there is nothing to wait for, and an inactive object gets no
    // routine, so both cases close at once.
    if (!LocalNotificationManager::isShowingAd() || !gameObject().activeInHierarchy()) {
        Close();
        return;
    }
    closeAfterAd_ = StartRoutine(CloseOnceTheAdIsGone(*this));
}

void SpecialGiftPanel::Close() {
    // A repeated Close must stop here, or it would write the old time scale over one set since.
    if (!isOpen()) {
        return;
    }
    StopRoutine(closeShown_);
    StopRoutine(closeAfterAd_);
    isHomePopUp_ = false;
    CardPanel::Close();
    // A saved 0.5 comes back as 0.5, but a saved zero becomes 1, so closing does not leave the
    // game standing still.
    world().time().timeScale = timeScaleBefore_ > 0.0f ? timeScaleBefore_ : 1.0f;
}

std::string SpecialGiftPanel::HomePrefix() const {
    return backHomeCount == 1 ? "Mone_OpenGame_" : "Mone_BackPlay_";
}

SpecialGiftView* SpecialGiftPanel::shownView() const {
    // `last` keeps its value after closing, so the open check is what makes a closed panel report
    // no view. Claim relies on that to turn down late answers.
    if (!isOpen() || last < 0 || last >= static_cast<int>(objs.size())) {
        return nullptr;
    }
    return objs[static_cast<std::size_t>(last)].Get();
}

bool SpecialGiftPanel::isCloseShown() const {
    const eng::GameObject* close = closeBtn.Get();
    return close != nullptr && close->activeInHierarchy();
}

}  // namespace tovarra
