/*
 * Fills the home menu, starts levels from it and dresses the heroes standing there. SetUp
 * refreshes the contents and may pick a skin to offer, while Show and Hide switch the view and its
 * surroundings. The flag isStarted is the start guard: a start method sets it before calling
 * LevelMenu and clears it again if the start fails, and SetUp, Show and Deactive clear it for the
 * next start. The listeners joined in PostInit bring later changes of language, wallet, skin and
 * hearts back into the screen.
 */
#include "ui/Home.h"
#include "ui/ModeButtonManager.h"
#include "ui/SelectLevelPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "core/common/CurrentRun.h"
#include "core/common/DeveloperTools.h"
#include "core/common/HeroSkins.h"
#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "economy/CoinManager.h"
#include "economy/CoinShopPanel.h"
#include "economy/DailyRewardPanel.h"
#include "economy/HeartManager.h"
#include "economy/HeartPanel.h"
#include "economy/RewardPanel.h"
#include "economy/SkinCatalog.h"
#include "economy/SpecialGiftPanel.h"
#include "economy/SpecialSkinPromotePanel.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/i18n/Localization.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "hero/CameraShake.h"
#include "hero/OnScreenKeyHandler.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SFX.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"
#include "ui/FinishChallengePanel.h"
#include "ui/IQPanel.h"
#include "ui/MessagePanel.h"
#include "ui/QuitPanel.h"
#include "ui/ShopPanel.h"
#include "ui/SpinPanel.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra {
namespace {

// The challenge modes' tiles.
void ShowModeTiles(bool shown) {
    if (ModeButtonManager* tiles = ModeButtonManager::Instance()) {
        tiles->SetShown(shown);
    }
}

constexpr const char* kLevelTextKey = "/Common/LevelText";
constexpr const char* kRandomLevelKey = "/Common/RandomLevelText2";
constexpr const char* kComingSoonKey = "/Message/ComingSoonText";
constexpr const char* kUnlockAtKey = "/Common/ThisModeWillBeUnlockAtText";

// CardText is given a function, not a finished string, so the translation is looked up when the
// function runs. For level 20 the fallback gives: This mode unlocks at level 20.
CardText UnlockAtText(int level) {
    return CardText([level] {
        return fmt::format(
            "{} {}", eng::Localization::Shared().Get(kUnlockAtKey, "This mode unlocks at level"),
            level);
    });
}
constexpr const char* kIdleAnimation = "idle1";
constexpr float kSecondGreetingDelaySeconds = 1.0f;
// The challenge mode the home screen's entry leads to while it has no grid of its own.
constexpr GameMode kFirstChallenge = GameMode::Dungeon;

void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// An unknown total becomes 0, which callers read as no limit to cap the level by rather than as an
// empty campaign.
int CampaignTotal() {
    return LevelMenu::TotalLevel(GameMode::Block).value_or(0);
}

void StopMusic() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic();
    }
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(Home);

void Home::Reflect(eng::Archive& archive) {
    archive.Field("view", view);
    archive.Field("backdrop", backdrop);
    archive.Field("title", title);
    archive.Field("levelText", levelText);
    archive.Field("iqPanel", iqPanel);
    archive.Field("heroAnims", heroAnims);
    archive.Field("fairyAnims", fairyAnims);
    archive.Field("fairies", fairies);
    archive.Field("bubbleObjs", bubbleObjs);
    archive.Field("blurBG", blurBG);
    archive.Field("handObj", handObj);
    archive.Field("tryBtn", tryBtn);
    archive.Field("leftObj", leftObj);
    archive.Field("rightObj", rightObj);
    archive.Field("challengeNotice", challengeNotice);
    archive.Field("coinText", coinText);
    archive.Field("gemText", gemText);
    archive.Field("heartText", heartText);
    archive.Field("coinCounterButton", coinCounterButton);
    archive.Field("heartCounterButton", heartCounterButton);
    archive.Field("eraseObj", eraseObj);
    archive.Field("playButton", playButton);
    archive.Field("levelsButton", levelsButton);
    archive.Field("challengeButton", challengeButton);
    archive.Field("iqButton", iqButton);
    archive.Field("iqPackButtons", iqPackButtons);
    archive.Field("iqCloseButton", iqCloseButton);
    archive.Field("leftButton", leftButton);
    archive.Field("rightButton", rightButton);
    archive.Field("tryButton", tryButton);
    archive.Field("eraseButton", eraseButton);
    archive.Field("settingsButton", settingsButton);
    archive.Field("shopButton", shopButton);
    archive.Field("spinButton", spinButton);
    archive.Field("specialSkinButton", specialSkinButton);
    archive.Field("dailyGiftButton", dailyGiftButton);
}

void Home::Awake() {
    ClaimInstance(*this);
    SetShown(view, false);
    BindButtons();
    // Back at home, with nothing open over it, means the player wants to leave.
    BackButtonController::onEmptyBack().Add(*this, [this] {
        QuitPanel* quit = QuitPanel::Instance();
        if (isShown_ && quit != nullptr && !quit->isOpen()) {
            quit->SetUp();
        }
    });
}

void Home::OnDestroy() {
    // The localization service and the wallet's event outlive every scene.
    eng::Localization::Shared().languageChanged.Remove(languageListener_);
    CoinManager::onUpdate().Remove(walletListener_);
    SkinCatalog::onSkinChanged().Remove(skinListener_);
    RewardPanel::onSkinChanged().Remove(rewardSkinListener_);
    FinishChallengePanel::onOutOfHearts().Remove(outOfHeartsListener_);
    ReleaseInstance(*this);
}

// Can run more than once: each listener is removed before it is added, so a repeat leaves one of
// each instead of refreshing the screen twice. OnDestroy removes the same five through the stored
// members.
void Home::PostInit() {
    ClaimInstance(*this);
    eng::Localization& texts = eng::Localization::Shared();
    texts.languageChanged.Remove(languageListener_);
    languageListener_ =
        texts.languageChanged.Add([this](const std::string&) { OnLanguageChanged(); });
    CoinManager::onUpdate().Remove(walletListener_);
    // After the new balance is stored, so a spend shows what is left rather than what was.
    walletListener_ = CoinManager::onUpdate().Add(
        *this, [this](const std::string&, const std::string&) { ShowCounters(); });
    SkinCatalog::onSkinChanged().Remove(skinListener_);
    skinListener_ = SkinCatalog::onSkinChanged().Add(*this, [this] { SetSkin(); });
    // A skin won on a reward panel dresses the heroes without a trip through the catalogue.
    RewardPanel::onSkinChanged().Remove(rewardSkinListener_);
    rewardSkinListener_ = RewardPanel::onSkinChanged().Add(*this, [this](int) { SetSkin(); });
    // The challenge's last level sends a player without hearts here, to the hearts on offer.
    FinishChallengePanel::onOutOfHearts().Remove(outOfHeartsListener_);
    outOfHeartsListener_ =
        FinishChallengePanel::onOutOfHearts().Add(*this, [this] { OfferHearts(); });
    eng::Log::Info("Home.PostInit");
}

void Home::BindButtons() {
    auto bind = [this](const eng::Handle<eng::Button>& button, auto action) {
        if (eng::Button* target = button.Get()) {
            target->onClick.Add(*this, action);
        }
    };
    bind(playButton, [this] { PlayNow(); });
    bind(levelsButton, [this] { OpenLevelGrid(); });
    bind(challengeButton, [this] { OpenChallengeGrid(); });
    bind(iqButton, [this] { OpenIqPanel(); });
    bind(iqCloseButton, [this] { CloseIqPanel(); });
    bind(leftButton, [this] { Left(); });
    bind(rightButton, [this] { Right(); });
    bind(tryButton, [this] { OnTry(); });
    bind(eraseButton, [this] { ClearALl(); });
    bind(settingsButton, [] { OpenSettings(); });
    bind(coinCounterButton, [] {
        if (CoinShopPanel* shop = CoinShopPanel::Instance()) {
            shop->SetUp();
        }
    });
    bind(heartCounterButton, [] {
        if (HeartPanel* hearts = HeartPanel::Instance()) {
            hearts->SetUp();
        }
    });
    bind(shopButton, [] { OpenShop(); });
    bind(spinButton, [] { OpenSpin(); });
    bind(specialSkinButton, [] {
        if (SpecialSkinPromotePanel* special = SpecialSkinPromotePanel::Instance()) {
            special->SetUp();
        }
    });
    bind(dailyGiftButton, [] { OpenDailyGift(); });
    // The position in iqPackButtons is the pack number, counted from 0. It is captured by value
    // because the loop variable is gone by the time a button is pressed.
    for (std::size_t pack = 0; pack < iqPackButtons.size(); ++pack) {
        bind(iqPackButtons[pack], [this, pack] { PlayIQMode(static_cast<int>(pack)); });
    }
}

void Home::SetUp() {
    ++setUpCount;
    eng::Log::Info("Home.SetUp");
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMusic(SFX::menutheme, kMenuMusicVolume);
        sound->StopAmbience();
    }
    const int total = CampaignTotal();
    const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    // Progress may run past the last level once the campaign is finished: with 100 levels and 101
    // unlocked, 100 is used. A total of 0 leaves the number uncapped.
    const int shown = total > 0 ? std::min(unlocked, total) : unlocked;
    SetShown(blurBG, false);
    SetShown(handObj, false);
    // blurBG and handObj are shown a single time, to a player still on level 1. The flag is stored
    // at once, so a return to the menu does not bring them back even if PlayNow was never pressed.
    if (shown == 1 && PrefInfo::GetInt(pref_keys::kFirstTut, 0) == 0) {
        SetShown(blurBG, true);
        SetShown(handObj, true);
        PrefInfo::SetInt(pref_keys::kFirstTut, 1);
    }
    CloseIqPanel();
    RefreshRandomState();
    const std::vector<int>& skins = SkinCatalog::Skins();
    // The first skin in the catalogue is left out, as owning that alone gives the arrows nowhere
    // to go. Taking the smaller of 1 and the size keeps the range valid for an empty catalogue.
    const bool ownsMore =
        std::any_of(skins.begin() + std::min<std::size_t>(1, skins.size()), skins.end(),
                    [](int id) { return PrefInfo::IsUnlocked(id, PrefInfo::kSkinType); });
    SetShown(leftObj, ownsMore);
    SetShown(rightObj, ownsMore);
    isStarted = false;
    OfferTrySkin();
    SetShown(challengeNotice, HasUnplayedChallenge());
    SetShown(eraseObj, kDeveloperTools);
    ShowCounters();
}

// Decides whether the menu offers a locked skin for a trial. On success skin holds the offered one
// and isTrial is set, which the next SetSkin reads to dress the heroes in it without equipping it.
// The exits that make no offer hide the button and leave isTrial false.
void Home::OfferTrySkin() {
    const float now = static_cast<float>(world().time().unscaledTime);
    auto hideOffer = [this] {
        SetShown(tryBtn, false);
        if (!bubbleObjs.empty()) {
            SetShown(bubbleObjs[0], false);
        }
    };
    // No offer comes within kOfferPauseSeconds of the last one, nor while a trial skin is already
    // in use. Unscaled time is used, so pausing or slowing the game does not stretch the wait.
    if (now - lastTime <= kOfferPauseSeconds || PrefInfo::GetTrialSkin() != kNoSkin) {
        hideOffer();
        isTrial = false;
        return;
    }
    // A draw has to land above the remainder: for a chance of 0.25 that means above 0.75. A losing
    // draw does not restart the pause, because lastTime is written further down, so the next SetUp
    // can draw again.
    isTrial = random().Value() > 1.0f - kOfferChance;
    if (!isTrial) {
        hideOffer();
        return;
    }
    const std::vector<int> locked = SkinCatalog::LockedSkins();
    if (locked.empty()) {
        isTrial = false;
        lastTime = kNoMoreOffers;
        hideOffer();
        return;
    }
    lastTime = now;
    SetShown(tryBtn, true);
    if (!bubbleObjs.empty()) {
        SetShown(bubbleObjs[0], true);
    }
    skin = random().Pick(locked);
    AnalyticsManager::LogEvent("Mone_Home_TryNewSkin");
}

// Random play needs the setting on and the campaign finished, for example 101 unlocked out of 100;
// the label then loses its number. In other cases OnLanguageChanged writes the numbered label, the
// same one a language switch writes.
void Home::RefreshRandomState() {
    const int total = CampaignTotal();
    const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    const eng::Localization& texts = eng::Localization::Shared();
    eng::Label* label = levelText.Get();
    if (SettingPanel::isRandom && total > 0 && unlocked > total) {
        CurrentRun::SetPlayRandom(true);
        if (label != nullptr) {
            label->SetText(texts.Get(kRandomLevelKey, "Random Level"));
        }
        return;
    }
    OnLanguageChanged();
}

void Home::OnLanguageChanged() {
    const int total = CampaignTotal();
    const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    const int shown = total > 0 ? std::min(unlocked, total) : unlocked;
    if (eng::Label* label = levelText.Get()) {
        label->SetText(fmt::format(
            "{} {} / {}", eng::Localization::Shared().Get(kLevelTextKey, "Level"), shown, total));
    }
}

void Home::ShowCounters() {
    if (eng::Label* coins = coinText.Get()) {
        coins->SetText(std::to_string(PrefInfo::GetCoin()));
    }
    if (eng::Label* gems = gemText.Get()) {
        gems->SetText(std::to_string(PrefInfo::GetGem()));
    }
    if (eng::Label* hearts = heartText.Get()) {
        hearts->SetText(std::to_string(HeartManager::currentHeart()));
    }
}

// True while the highest open level of the first challenge has no stars and progress has not
// passed it. With 5 open and 4 unlocked, a starless level 5 raises the notice; with 6 unlocked it
// does not, nor with nothing open.
bool Home::HasUnplayedChallenge() const {
    const int open = LevelMenu::GetMaxLevel(kFirstChallenge);
    return open > 0 && PrefInfo::GetTotalUnlockedLevel(kFirstChallenge) <= open &&
           PrefInfo::GetLevelStars(open, kFirstChallenge) == 0;
}

void Home::ShowOnScreenKeys(bool shown) {
    // Nothing to steer at home: the on-screen keys would only sit under the menu.
    if (OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance()) {
        keys->gameObject().SetActive(shown);
    }
}

void Home::ShowBackdrop(bool shown) {
    SetShown(backdrop, shown);
    if (shown) {
        SetShown(title, true);
        // The backdrop is laid out for the camera at rest, wherever the last level left it.
        if (CameraShake* camera = CameraShake::Instance()) {
            camera->Restore();
        }
    }
}

void Home::Show() {
    // Set before the rest because SetSkin, called at the end, returns early while the screen
    // counts as hidden.
    isShown_ = true;
    eng::Log::Info("Home.Show");
    SetShown(view, true);
    isStarted = false;
    ShowOnScreenKeys(false);
    ShowBackdrop(true);
    ShowModeTiles(true);
    ShowCounters();
    SetSkin();
}

void Home::Hide() {
    // A repeated Hide must stop here: it would turn the on-screen keys on again and close a
    // special gift opened since.
    if (!isShown_) {
        return;
    }
    eng::Log::Info("Home.Hide");
    // The level's own picture replaces the menu at once; no closing animation to wait for.
    isShown_ = false;
    SetShown(view, false);
    // A gift that greeted the home screen leaves with it, so no level starts under it.
    if (SpecialGiftPanel* gift = SpecialGiftPanel::Instance();
        gift != nullptr && !gift->isInLevel()) {
        gift->Close();
    }
    ShowOnScreenKeys(true);
    ShowBackdrop(false);
    ShowModeTiles(false);
}

// Hide by itself leaves isStarted set, so the guard holds while a level replaces the menu; this
// releases it as well.
void Home::Deactive() {
    Hide();
    isStarted = false;
}

int Home::NextLevel() {
    return std::max(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 1);
}

void Home::PlayNow() {
    if (isStarted) {
        return;
    }
    // The guard goes up before the start and comes down if it fails; otherwise a second quick tap
    // could start another level, or a failed start would leave the play buttons dead.
    isStarted = true;
    int level = NextLevel();
    const int total = CampaignTotal();
    if (SettingPanel::isRandom && CurrentRun::IsPlayRandom() && total > kRandomFirstLevel) {
        level = random().Range(kRandomFirstLevel, total);
        eng::Log::Info("RANDOM MISSION: {}", level);
    }
    SetShown(blurBG, false);
    SetShown(handObj, false);
    if (!LevelMenu::PlayChallenge(level, GameMode::Block)) {
        isStarted = false;
        eng::Log::Warn("Home: no controller to start a level");
    }
}

// Hearts are checked before the lock, so a player with none gets the hearts offer even for a mode
// that is still locked. PlayIQMode asks in the reverse order.
void Home::PlayChallenge(GameMode mode) {
    if (isStarted) {
        return;
    }
    if (HeartManager::currentHeart() <= 0) {
        OfferHearts();
        return;
    }
    const int open = LevelMenu::GetMaxLevel(mode);
    if (open <= 0) {
        ShowMessage(UnlockAtText(LevelMenu::FirstUnlockLevel(mode)));
        return;
    }
    isStarted = true;
    // Progress is brought into the open levels: with 5 open, 8 becomes 5 and 0 becomes 1. The
    // return above guarantees open is at least 1, which std::clamp needs for its bounds to be in
    // order.
    const int level = std::clamp(PrefInfo::GetTotalUnlockedLevel(mode), 1, open);
    if (!LevelMenu::PlayChallenge(level, mode)) {
        isStarted = false;
        return;
    }
    StopMusic();
}

void Home::OfferHearts() {
    if (HeartPanel* hearts = HeartPanel::Instance()) {
        hearts->SetUp();
        return;
    }
    ShowMessage(CardText::Entry("/Continue/OutOfHeartsText", "Out of hearts!"));
}

void Home::PlayIQMode(int pack) {
    if (isStarted || pack < 0 || pack >= kIqPacks) {
        return;
    }
    const int required = LevelMenu::IqUnlockLevel(pack);
    // kUnreleasedPack is a marker, not a level, so it has to be caught before the comparison below
    // treats it as one.
    if (required == LevelMenu::kUnreleasedPack) {
        ShowMessage(CardText::Entry(kComingSoonKey, "More levels are coming soon!"));
        return;
    }
    if (LevelMenu::GetMaxNormalLevel() < required) {
        ShowMessage(UnlockAtText(required));
        return;
    }
    // An IQ level spends hearts like a challenge level, so it asks for one the same way.
    if (HeartManager::currentHeart() <= 0) {
        OfferHearts();
        return;
    }
    CloseIqPanel();
    LevelMenu::SetIqPack(pack);
    const int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::IQ);
    // With ten levels to a pack, pack 2 covers 21 to 30: progress 24 resumes at 24, while 8 or 35
    // starts at 21.
    const int first = pack * kLevelsPerIqPack + 1;
    const bool inPack = unlocked > pack * kLevelsPerIqPack && unlocked <= first + 9;
    const int start = inPack ? unlocked : first;
    // IQ progress is one number shared by the packs, so entering another pack moves it to that
    // pack's first level.
    PrefInfo::SetTotalUnlockedLevel(start, GameMode::IQ);
    isStarted = true;
    if (!LevelMenu::PlayChallenge(start, GameMode::IQ)) {
        isStarted = false;
        return;
    }
    StopMusic();
}

void Home::ShowComingSoonIQ() {
    ShowMessage(
        CardText::Entry("/Common/AvailableNextUpdateText", "Available in the next update!"));
}

void Home::OpenIqPanel() {
    if (IQPanel* chooser = iqPanel.Get()) {
        chooser->Open();
    }
}

void Home::CloseIqPanel() {
    if (IQPanel* chooser = iqPanel.Get(); chooser != nullptr && chooser->isOpen()) {
        chooser->Close();
    }
}

void Home::OpenLevelGrid() {
    SelectLevelPanel::OpenCampaignGrid();
}

void Home::OpenChallengeGrid() {
    PlayChallenge(kFirstChallenge);
}

void Home::OpenShop() {
    if (ShopPanel* shop = ShopPanel::Instance()) {
        shop->SetUp();
    }
}

void Home::OpenSpin() {
    if (SpinPanel* spin = SpinPanel::Instance()) {
        spin->SetUp();
    }
}

void Home::OpenDailyGift() {
    if (DailyRewardPanel* daily = DailyRewardPanel::Instance()) {
        daily->SetUp();
    }
}

void Home::OpenSettings() {
    if (SettingPanel* settings = SettingPanel::Instance()) {
        settings->SetUp(false);
    }
}

void Home::ShowMessage(CardText text) {
    if (MessagePanel* message = MessagePanel::Instance()) {
        message->SetUp(std::move(text));
    }
}

void Home::ClearALl() {
    if (!kDeveloperTools) {
        return;
    }
    eng::Log::Warn("Home: the whole profile is erased");
    PrefInfo::DeleteAll();
}

void Home::Left() {
    Step(-1);
}

void Home::Right() {
    Step(1);
}

// Looks for the next usable skin in the given direction, starting from the equipped one, or from
// position 0 when that is not in the catalogue. A skin is usable when it is unlocked or is the one
// on trial. The last of the count steps lands on the starting position again, so with a single
// usable skin the search ends there.
void Home::Step(int direction) {
    const std::vector<int>& skins = SkinCatalog::Skins();
    if (skins.empty()) {
        return;
    }
    const int count = static_cast<int>(skins.size());
    const int equipped = PrefInfo::GetCurrentSkin(PrefInfo::kSkinType);
    const auto found = std::find(skins.begin(), skins.end(), equipped);
    index = found != skins.end() ? static_cast<int>(found - skins.begin()) : 0;
    const int trial = PrefInfo::GetTrialSkin();
    for (int step = 1; step <= count; ++step) {
        // In C++ the remainder of a negative number is negative, hence the added count: from
        // position 0 going left among 5 skins, -1 % 5 is -1, and adding 5 gives 4, the last skin.
        const int candidate =
            skins[static_cast<std::size_t>(((index + direction * step) % count + count) % count)];
        if (PrefInfo::IsUnlocked(candidate, PrefInfo::kSkinType) || candidate == trial) {
            index = ((index + direction * step) % count + count) % count;
            // Stored before SetSkin, which reads the equipped skin back to dress the heroes.
            PrefInfo::SetCurrentSkin(candidate, PrefInfo::kSkinType);
            SetSkin();
            return;
        }
    }
}

void Home::OnTry() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr || skin == kNoSkin) {
        return;
    }
    // Copied because SetSkin may change skin while the video plays; the reward has to be the skin
    // that was offered.
    const int offered = skin;
    master->ShowRewardedAd([this, offered](bool paid) {
        if (!paid) {
            return;
        }
        SetShown(tryBtn, false);
        if (!bubbleObjs.empty()) {
            SetShown(bubbleObjs[0], false);
        }
        // Both are set before the trial starts, so a SetSkin that follows dresses the heroes in
        // the won skin instead of reading the equipped one.
        isTrial = true;
        skin = offered;
        SkinCatalog::StartTrial(offered);
        AnalyticsManager::LogEvent("Mone_Home_TryNewSkin_Success");
    });
}

void Home::HideTryButton() {
    SetShown(tryBtn, false);
    if (!bubbleObjs.empty()) {
        SetShown(bubbleObjs[0], false);
    }
}

void Home::ShowFairies() {
    // Each hero's fairy shows the picture its skin brings, and hides for a skin without one.
    for (std::size_t hero = 0; hero < fairies.size(); ++hero) {
        eng::GameObject* fairy = fairies[hero].Get();
        if (fairy == nullptr) {
            continue;
        }
        const std::string picture = HeroSkins::FairyPicture(skin, static_cast<int>(hero));
        if (auto* sprite = fairy->GetComponent<eng::SpriteRenderer>(); sprite && !picture.empty()) {
            sprite->SetSprite(eng::AssetPath{picture});
        }
        fairy->SetActive(!picture.empty());
    }
}

// Dresses the heroes and starts their greeting. isTrial works once: the first call after an offer
// keeps the offered skin, and the following call goes back to the equipped one and hides the try
// button.
void Home::SetSkin() {
    if (!isShown_) {
        return;
    }
    if (isTrial) {
        isTrial = false;
    } else {
        HideTryButton();
        skin = PrefInfo::GetCurrentSkin(PrefInfo::kSkinType);
    }
    for (std::size_t hero = 0; hero < heroAnims.size(); ++hero) {
        if (eng::SkeletonAnimation* skeleton = heroAnims[hero].Get()) {
            HeroSkins::Dress(*skeleton, skin, static_cast<int>(hero));
        }
    }
    // This turns the arrows on and never off; SetUp may have hidden them for a player who owns
    // just the first skin, and with another skin worn there is one to step away from.
    if (skin != 0) {
        SetShown(leftObj, true);
        SetShown(rightObj, true);
    }
    ShowFairies();
    eng::SkeletonAnimation* first = heroAnims.size() > 0 ? heroAnims[0].Get() : nullptr;
    eng::SkeletonAnimation* second = heroAnims.size() > 1 ? heroAnims[1].Get() : nullptr;
    auto play = [](eng::SkeletonAnimation* hero, const std::string& name, bool loop) {
        if (hero != nullptr) {
            hero->state().SetAnimation(0, name, loop);
        }
    };
    auto queue = [](eng::SkeletonAnimation* hero, const std::string& name, bool loop, float delay) {
        if (hero != nullptr) {
            hero->state().AddAnimation(0, name, loop, delay);
        }
    };
    // Three skins have their own greeting, the rest loop the idle. For 101 the second hero idles
    // while the first waves, and its own wave is queued with a delay of one second, so the two do
    // not begin waving together.
    switch (skin) {
        case 101:
            play(first, "wavehand", false);
            queue(first, kIdleAnimation, true, 0.0f);
            play(second, kIdleAnimation, false);
            queue(second, "wavehand", false, kSecondGreetingDelaySeconds);
            queue(second, kIdleAnimation, true, 0.0f);
            break;
        case 100:
            play(first, "idle2", true);
            play(second, "idle2", true);
            break;
        case 102:
            play(first, "win1", true);
            queue(first, kIdleAnimation, true, 0.0f);
            play(second, "win2", true);
            queue(second, kIdleAnimation, true, 0.0f);
            break;
        default:
            play(first, kIdleAnimation, true);
            play(second, kIdleAnimation, true);
            break;
    }
}

}  // namespace tovarra
