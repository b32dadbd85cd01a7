#pragma once

#include <string_view>

// Every fixed key the game stores in the profile. These texts are the saved format: changing one
// loses that value on every installed game. Keys built from levels, modes or ids are made by the
// PrefInfo key builders.
namespace tovarra::pref_keys {

// Wallet, lives, items.
inline constexpr std::string_view kGiftProgress = "GiftProgress";
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kGem = "Gem";
inline constexpr std::string_view kHeart = "Heart";
inline constexpr std::string_view kLastDieTime = "LastDieTime";
inline constexpr std::string_view kSkinPrefix = "Skin";
inline constexpr std::string_view kPet = "Pet";
inline constexpr std::string_view kTrialSkin = "TrialSkin";
inline constexpr std::string_view kBeforeTrialSkin = "BeforeTrialSkin";
inline constexpr std::string_view kLastTrialTime = "LastTrialTime";
inline constexpr std::string_view kLastSpinTime = "LastSpinTime";
inline constexpr std::string_view kFirstSpin = "FirstSpin";
inline constexpr std::string_view kLastRewardTime = "LastRewardTime";
inline constexpr std::string_view kDailyStreak = "DailyStreek";  // the stored spelling
inline constexpr std::string_view kBuyCount = "BuyCount";
inline constexpr std::string_view kKey = "Key";

// Start-up and one-time grants.
inline constexpr std::string_view kGemCheck = "GemCheck";
inline constexpr std::string_view kTestTestLevel = "TESTTESTLEVEL";
inline constexpr std::string_view kNewUser = "NewUser";
inline constexpr std::string_view kCountSession = "CountSession";
inline constexpr std::string_view kIntro = "Intro";

// Tutorials and hints.
inline constexpr std::string_view kMoveTut = "MoveTut";
inline constexpr std::string_view kZoomTut = "ZoomTut";
inline constexpr std::string_view kSwitchTut = "SwitchTut";
inline constexpr std::string_view kSwitchTut2 = "SwitchTut2";
inline constexpr std::string_view kFirstTutHand = "FirstTutHand";
inline constexpr std::string_view kFirstTut = "FirstTut";
inline constexpr std::string_view kFirstSpinTut = "FirstSpinTut";
inline constexpr std::string_view kFirstDailyGiftTut = "FirstDailyGiftTut";

// Power-ups and pickups.
inline constexpr std::string_view kMagnetTime = "MagnetTime";
// The magnet's seconds left to the fraction, written as a level closes; it stands only while its
// whole seconds agree with "MagnetTime", which a killed game may have counted on past it.
inline constexpr std::string_view kMagnetTimeLeft = "MagnetTimeLeft";
inline constexpr std::string_view kFreeHeart = "FreeHeart";
inline constexpr std::string_view kFreeMagnetCollect = "FreeMagnetCollect";

// Remote configuration copies and prompts.
inline constexpr std::string_view kTimeBetweenPopup = "TimeBetweenPopup";
inline constexpr std::string_view kSkinRescueSkip = "SkinRescueSkip";
inline constexpr std::string_view kLevelShowRate = "level_show_rate";
inline constexpr std::string_view kRate = "Rate";
inline constexpr std::string_view kNewGame = "NewGame";
inline constexpr std::string_view kPopUpInternet = "PopUpInternet";
inline constexpr std::string_view kAdSettingLevel = "AdSetting_level";
inline constexpr std::string_view kAdSettingPlay = "AdSetting_play";
inline constexpr std::string_view kAdSettingTimeNormal = "AdSetting_time_normal";
inline constexpr std::string_view kAdSettingTimeReward = "AdSetting_time_reward";
inline constexpr std::string_view kTimeToShowAds = "TimeToShowAds";
inline constexpr std::string_view kCountGameToShowAds = "CountGameToShowAds";

// Settings.
inline constexpr std::string_view kSoundOn = "SoundOn";
inline constexpr std::string_view kMusicOn = "MusicOn";
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kVibration = "Vibration";
inline constexpr std::string_view kLowSettings = "LowSettings";
inline constexpr std::string_view kRandomLevel = "RandomLevel";
inline constexpr std::string_view kLanguage = "Language";
inline constexpr std::string_view kAttPopupCount = "ATTPopupCount";
inline constexpr std::string_view kAdditionalConsent = "IABTCF_AddtlConsent";

// Defaults of keys read in more than one place.
inline constexpr int kDefaultCountSession = 1;
inline constexpr int kDefaultLevelShowRate = 10;
inline constexpr int kDefaultTimeBetweenPopup = 90;

}  // namespace tovarra::pref_keys
