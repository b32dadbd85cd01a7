/*
 * Names the text keys as compile-time constants, so a misspelt name fails to build instead of
 * becoming a lookup for a key that does not exist. The nested structs serve as scopes only: they
 * hold no instance data, and a caller reaches a key by its path, such as Loc::ID::Shop::GetIt. The
 * values are keys, not texts, so one still has to be looked up before it is shown. The two
 * prefixes at the end serve numbered families, whose keys are put together at run time and so
 * escape the compile-time check.
 */
#pragma once

#include <string_view>

namespace tovarra {

// The catalogue of localized texts: one group per screen, each key "/" + group + "/" + key,
// e.g. Loc::ID::Common::LevelText is "/Common/LevelText". A new text is one line here and one
// line in each table under assets/i18n/; LocalizationTablesTest fails while a key that code or
// content uses is missing from any table.
struct Loc {
    // Each string_view below points at a string literal, which lives as long as the program, so a
    // key can be stored or passed on without copying its characters. Static constexpr members are
    // implicitly inline since C++17, so any number of source files can include them without a
    // separate definition.
    struct ID {
        // A constant is spelt like the last part of its key and its struct like the middle part:
        // ConfirmTitle in Ads gives "/Ads/ConfirmTitle". The compiler does not compare the two, so
        // a line copied from another group needs both parts of its string changed by hand.
        struct Ads {
            static constexpr std::string_view ConfirmHeartText = "/Ads/ConfirmHeartText";
            static constexpr std::string_view ConfirmMagnetText = "/Ads/ConfirmMagnetText";
            static constexpr std::string_view ConfirmTitle = "/Ads/ConfirmTitle";
            static constexpr std::string_view LoadingText = "/Ads/LoadingText";
            static constexpr std::string_view LoadingTitle = "/Ads/LoadingTitle";
            static constexpr std::string_view NoAdText = "/Ads/NoAdText";
            static constexpr std::string_view RetryText = "/Ads/RetryText";
            static constexpr std::string_view WatchText = "/Ads/WatchText";
        };
        struct Challenge {
            static constexpr std::string_view CompleteTitle = "/Challenge/CompleteTitle";
        };
        // A group apart from Challenge, although the names start alike. The slash after the group
        // keeps them distinct: "/Challenge/" is not the start of "/ChallengePopUp/Next", while
        // "/Challenge" without it would match both.
        struct ChallengePopUp {
            static constexpr std::string_view LockText = "/ChallengePopUp/LockText";
            static constexpr std::string_view Next = "/ChallengePopUp/Next";
            static constexpr std::string_view Prev = "/ChallengePopUp/Prev";
        };
        // The largest group, kept in ASCII order of the constant names. Capitals sort before small
        // letters, so BuyText comes before Buynowtext, SelectText before Selected, and hintText
        // stands last. Put a new key in its place by the same order, which makes a duplicate easy
        // to spot; a second constant of the same name in one struct does not compile.
        struct Common {
            static constexpr std::string_view AchievementText = "/Common/AchievementText";
            static constexpr std::string_view AttackNow = "/Common/AttackNow";
            static constexpr std::string_view AttackThemNow = "/Common/AttackThemNow";
            // The string moves to a line of its own but is not split, so a text search for the
            // whole key still finds it.
            static constexpr std::string_view AvailableNextUpdateText =
                "/Common/AvailableNextUpdateText";
            static constexpr std::string_view BankText = "/Common/BankText";
            static constexpr std::string_view BestPrizeText = "/Common/BestPrizeText";
            static constexpr std::string_view BuildMode = "/Common/BuildMode";
            static constexpr std::string_view Bush = "/Common/Bush";
            static constexpr std::string_view BuyText = "/Common/BuyText";
            // The key repeats the constant's letter case, small letters included:
            // "/Common/BuyNowText" would be another string. A change of case here has to be made
            // in each table too.
            static constexpr std::string_view Buynowtext = "/Common/Buynowtext";
            static constexpr std::string_view Castle = "/Common/Castle";
            static constexpr std::string_view ChallengeText = "/Common/ChallengeText";
            static constexpr std::string_view CheckPointText = "/Common/CheckPointText";
            static constexpr std::string_view ClaimNowText = "/Common/ClaimNowText";
            static constexpr std::string_view ClaimText = "/Common/ClaimText";
            static constexpr std::string_view CloseText = "/Common/CloseText";
            static constexpr std::string_view Collectnow = "/Common/Collectnow";
            static constexpr std::string_view ComeBack = "/Common/ComeBack";
            static constexpr std::string_view ComingSoonText = "/Common/ComingSoonText";
            // A key of its own, not a variant derived from ComingSoonText; Message::ComingSoonText
            // is a third. Each has its own entry in the tables, so a new wording for one leaves
            // the others as they were.
            static constexpr std::string_view ComingSoonText2 = "/Common/ComingSoonText2";
            static constexpr std::string_view Completed = "/Common/Completed";
            static constexpr std::string_view CongratulationText = "/Common/CongratulationText";
            static constexpr std::string_view CurePoison = "/Common/CurePoison";
            static constexpr std::string_view DailyGift = "/Common/DailyGift";
            static constexpr std::string_view DailySkinBonusText = "/Common/DailySkinBonusText";
            static constexpr std::string_view DayText = "/Common/DayText";
            // Decor is also the start of DecorText, as FreeHero is of FreeHeroText and FreeSpin of
            // FreeSpinIn. Code that compares keys has to compare them whole, because a match on
            // the beginning would take one for the other.
            static constexpr std::string_view Decor = "/Common/Decor";
            static constexpr std::string_view DecorText = "/Common/DecorText";
            static constexpr std::string_view DefeatHimToWin = "/Common/DefeatHimToWin";
            static constexpr std::string_view Defeated = "/Common/Defeated";
            static constexpr std::string_view DoubleReward = "/Common/DoubleReward";
            static constexpr std::string_view Dragon = "/Common/Dragon";
            static constexpr std::string_view EarnMoreGem = "/Common/EarnMoreGem";
            static constexpr std::string_view EnemyGiant = "/Common/EnemyGiant";
            static constexpr std::string_view FinishedText = "/Common/FinishedText";
            static constexpr std::string_view Flower = "/Common/Flower";
            static constexpr std::string_view FreeHero = "/Common/FreeHero";
            static constexpr std::string_view FreeHeroText = "/Common/FreeHeroText";
            static constexpr std::string_view FreeSpin = "/Common/FreeSpin";
            static constexpr std::string_view FreeSpinIn = "/Common/FreeSpinIn";
            static constexpr std::string_view FreeText = "/Common/FreeText";
            // The numbers run from 0 to 7 and then go on with 9; there is no GameText8. Code that
            // builds these keys from a counter cannot take the run as unbroken.
            static constexpr std::string_view GameText0 = "/Common/GameText0";
            static constexpr std::string_view GameText1 = "/Common/GameText1";
            static constexpr std::string_view GameText2 = "/Common/GameText2";
            static constexpr std::string_view GameText3 = "/Common/GameText3";
            static constexpr std::string_view GameText4 = "/Common/GameText4";
            static constexpr std::string_view GameText5 = "/Common/GameText5";
            static constexpr std::string_view GameText6 = "/Common/GameText6";
            static constexpr std::string_view GameText7 = "/Common/GameText7";
            static constexpr std::string_view GameText9 = "/Common/GameText9";
            static constexpr std::string_view GetFreeGift = "/Common/GetFreeGift";
            static constexpr std::string_view GetItText = "/Common/GetItText";
            static constexpr std::string_view HomeText = "/Common/HomeText";
            static constexpr std::string_view KeepPlaying = "/Common/KeepPlaying";
            static constexpr std::string_view LevelText = "/Common/LevelText";
            static constexpr std::string_view Loading = "/Common/Loading";
            static constexpr std::string_view LockedText = "/Common/LockedText";
            static constexpr std::string_view LuckyCratesText = "/Common/LuckyCratesText";
            static constexpr std::string_view LuckySpinText = "/Common/LuckySpinText";
            static constexpr std::string_view Map = "/Common/Map";
            static constexpr std::string_view March = "/Common/March";
            static constexpr std::string_view MessageText = "/Common/MessageText";
            // Mode keys are named here for the numbers 0 and 1 only. A key built at run time for
            // another number has no constant behind it, so the compiler cannot tell whether it
            // exists.
            static constexpr std::string_view Mode0 = "/Common/Mode0";
            static constexpr std::string_view Mode1 = "/Common/Mode1";
            static constexpr std::string_view MoreKeysText = "/Common/MoreKeysText";
            static constexpr std::string_view NextText = "/Common/NextText";
            static constexpr std::string_view NoThank = "/Common/NoThank";
            // Noti0 to Noti3 are separate from Notification::Text0 to Text4, though the numbers
            // overlap: "/Common/Noti2" and "/Notification/Text2" are two keys and can hold
            // different texts.
            static constexpr std::string_view Noti0 = "/Common/Noti0";
            static constexpr std::string_view Noti1 = "/Common/Noti1";
            static constexpr std::string_view Noti2 = "/Common/Noti2";
            static constexpr std::string_view Noti3 = "/Common/Noti3";
            static constexpr std::string_view OkText = "/Common/OkText";
            static constexpr std::string_view PageText = "/Common/PageText";
            static constexpr std::string_view PlayNormalModeText = "/Common/PlayNormalModeText";
            static constexpr std::string_view PlayNowText = "/Common/PlayNowText";
            static constexpr std::string_view PlayRandomText = "/Common/PlayRandomText";
            static constexpr std::string_view PlayText = "/Common/PlayText";
            static constexpr std::string_view Power = "/Common/Power";
            // The digit is part of the name rather than a place in a series: there is no
            // RandomLevelText without it. In the same way SkipText2 below has no SkipText beside
            // it in this group; the constant of that name is in Result.
            static constexpr std::string_view RandomLevelText2 = "/Common/RandomLevelText2";
            static constexpr std::string_view RandomText = "/Common/RandomText";
            static constexpr std::string_view ReceiveHint = "/Common/ReceiveHint";
            static constexpr std::string_view RescuePrincess = "/Common/RescuePrincess";
            static constexpr std::string_view RescuePrincess2 = "/Common/RescuePrincess2";
            static constexpr std::string_view SelectHeroText = "/Common/SelectHeroText";
            static constexpr std::string_view SelectLevelText = "/Common/SelectLevelText";
            static constexpr std::string_view SelectText = "/Common/SelectText";
            static constexpr std::string_view Selected = "/Common/Selected";
            static constexpr std::string_view ShopText = "/Common/ShopText";
            static constexpr std::string_view SkinShopText = "/Common/SkinShopText";
            static constexpr std::string_view SkipLevelText = "/Common/SkipLevelText";
            static constexpr std::string_view SkipText2 = "/Common/SkipText2";
            static constexpr std::string_view Sorry = "/Common/Sorry";
            static constexpr std::string_view Sorry2 = "/Common/Sorry2";
            static constexpr std::string_view SpinNow = "/Common/SpinNow";
            static constexpr std::string_view StartText = "/Common/StartText";
            static constexpr std::string_view TapToContinue = "/Common/TapToContinue";
            static constexpr std::string_view ThisIsEnemy = "/Common/ThisIsEnemy";
            static constexpr std::string_view ThisIsYou = "/Common/ThisIsYou";
            static constexpr std::string_view ThisModeWillBeUnlockAtText =
                "/Common/ThisModeWillBeUnlockAtText";
            static constexpr std::string_view TimeLeft = "/Common/TimeLeft";
            // Five titles, numbered from 0, so the last number is 4, one less than the count. With
            // 3 added, kAchievementTitlePrefix gives "/Common/TitleAchievement3", the same string
            // as the constant. Code that builds the key this way does not mention the constant, so
            // a search for the name alone may miss uses. The prefix is a string_view and has to be
            // copied into a std::string or formatted before a number can follow it.
            static constexpr std::string_view TitleAchievement0 = "/Common/TitleAchievement0";
            static constexpr std::string_view TitleAchievement1 = "/Common/TitleAchievement1";
            static constexpr std::string_view TitleAchievement2 = "/Common/TitleAchievement2";
            static constexpr std::string_view TitleAchievement3 = "/Common/TitleAchievement3";
            static constexpr std::string_view TitleAchievement4 = "/Common/TitleAchievement4";
            static constexpr std::string_view TotalText = "/Common/TotalText";
            static constexpr std::string_view Tree = "/Common/Tree";
            static constexpr std::string_view TryAgainText = "/Common/TryAgainText";
            static constexpr std::string_view TutPinText = "/Common/TutPinText";
            static constexpr std::string_view UnlockAtText = "/Common/UnlockAtText";
            static constexpr std::string_view UpgradeText = "/Common/UpgradeText";
            static constexpr std::string_view UsingText = "/Common/UsingText";
            static constexpr std::string_view WorldMap = "/Common/WorldMap";
            static constexpr std::string_view X2Reward = "/Common/X2Reward";
            static constexpr std::string_view hintText = "/Common/hintText";
        };
        // Text and Title are whole constant names here and say little by themselves. Writing the
        // group at the place of use, as in Consent::Title, keeps them readable and tells them from
        // the numbered ones in Notification.
        struct Consent {
            static constexpr std::string_view AgreeText = "/Consent/AgreeText";
            static constexpr std::string_view RefuseText = "/Consent/RefuseText";
            static constexpr std::string_view Text = "/Consent/Text";
            static constexpr std::string_view Title = "/Consent/Title";
        };
        struct Continue {
            static constexpr std::string_view GiveUpText = "/Continue/GiveUpText";
            static constexpr std::string_view OutOfHeartsText = "/Continue/OutOfHeartsText";
            static constexpr std::string_view ReviveText = "/Continue/ReviveText";
            static constexpr std::string_view WatchVideoText = "/Continue/WatchVideoText";
        };
        struct FinishMode {
            // A different key from Common::KeepPlaying, so a new wording has to go into both where
            // the two should read alike.
            static constexpr std::string_view KeepPlayingText = "/FinishMode/KeepPlayingText";
        };
        struct Home {
            static constexpr std::string_view NewLevelEveryWeek = "/Home/NewLevelEveryWeek";
        };
        struct Language {
            // The spelling LangugeText is the same in the constant and the key, and the tables
            // have to carry it letter for letter. Settings::LanguageText is another key, so the
            // two cannot stand in for each other.
            static constexpr std::string_view LangugeText = "/Language/LangugeText";
        };
        struct Message {
            // ComingSoonText is the name of a constant in Common as well. That compiles because
            // each struct is a scope of its own, and the group in the middle of the key keeps the
            // strings apart too: "/Message/ComingSoonText" against "/Common/ComingSoonText".
            static constexpr std::string_view ComingSoonText = "/Message/ComingSoonText";
            static constexpr std::string_view LevelBrokenText = "/Message/LevelBrokenText";
            static constexpr std::string_view NoConnectText = "/Message/NoConnectText";
            static constexpr std::string_view ThisFeatureText = "/Message/ThisFeatureText";
            static constexpr std::string_view TurnOnWifiText = "/Message/TurnOnWifiText";
        };
        struct NewMode {
            static constexpr std::string_view MoreLevelUnlockedText =
                "/NewMode/MoreLevelUnlockedText";
            static constexpr std::string_view NewModeUnlockedText = "/NewMode/NewModeUnlockedText";
        };
        // Texts and titles both run from 0 to 4, so each number has one of each. Nothing in the
        // types ties Text3 to Title3: code that shows the two together has to use the same number
        // for both, and a new number needs two constants.
        struct Notification {
            static constexpr std::string_view Text0 = "/Notification/Text0";
            static constexpr std::string_view Text1 = "/Notification/Text1";
            static constexpr std::string_view Text2 = "/Notification/Text2";
            static constexpr std::string_view Text3 = "/Notification/Text3";
            static constexpr std::string_view Text4 = "/Notification/Text4";
            static constexpr std::string_view Title0 = "/Notification/Title0";
            static constexpr std::string_view Title1 = "/Notification/Title1";
            static constexpr std::string_view Title2 = "/Notification/Title2";
            static constexpr std::string_view Title3 = "/Notification/Title3";
            static constexpr std::string_view Title4 = "/Notification/Title4";
        };
        struct Pause {
            static constexpr std::string_view ChapterLevelText = "/Pause/ChapterLevelText";
            static constexpr std::string_view PausedText = "/Pause/PausedText";
            static constexpr std::string_view ResumeText = "/Pause/ResumeText";
        };
        // The constants are RateText and RateUsText, not a bare Rate, because C++ does not let a
        // static member bear the name of its own class. A key in any group is bound by this: its
        // last part cannot equal the group's name.
        struct Rate {
            static constexpr std::string_view EnjoyText = "/Rate/EnjoyText";
            static constexpr std::string_view LaterText = "/Rate/LaterText";
            static constexpr std::string_view RateText = "/Rate/RateText";
            static constexpr std::string_view RateUsText = "/Rate/RateUsText";
            static constexpr std::string_view ThankForReviewText = "/Rate/ThankForReviewText";
        };
        struct Result {
            static constexpr std::string_view LevelFailedText = "/Result/LevelFailedText";
            static constexpr std::string_view NewLevelsAreUnlockedText =
                "/Result/NewLevelsAreUnlockedText";
            static constexpr std::string_view NormalModeText = "/Result/NormalModeText";
            static constexpr std::string_view ReplayText = "/Result/ReplayText";
            static constexpr std::string_view SkipText = "/Result/SkipText";
            // The X leads because a C++ name cannot begin with a digit; Common::X2Reward follows
            // the same form. The key copies that order so that constant and string still match.
            static constexpr std::string_view X2CoinText = "/Result/X2CoinText";
            static constexpr std::string_view YouLoseText = "/Result/YouLoseText";
            static constexpr std::string_view YouWinText = "/Result/YouWinText";
        };
        struct Reward {
            static constexpr std::string_view GiftHeadline = "/Reward/GiftHeadline";
            static constexpr std::string_view GrantedHeadline = "/Reward/GrantedHeadline";
            static constexpr std::string_view LoseItText = "/Reward/LoseItText";
            static constexpr std::string_view OfferHeadline = "/Reward/OfferHeadline";
            static constexpr std::string_view RewardTitle = "/Reward/RewardTitle";
        };
        struct Settings {
            static constexpr std::string_view LanguageText = "/Settings/LanguageText";
            static constexpr std::string_view LowGraphicsText = "/Settings/LowGraphicsText";
            static constexpr std::string_view MusicText = "/Settings/MusicText";
            // The two states have a key each, OffText and OnText. Code that shows a setting has to
            // choose between them by the setting's value, as no single key covers both.
            static constexpr std::string_view OffText = "/Settings/OffText";
            static constexpr std::string_view OnText = "/Settings/OnText";
            static constexpr std::string_view SettingsText = "/Settings/SettingsText";
            static constexpr std::string_view SoundText = "/Settings/SoundText";
            static constexpr std::string_view VersionText = "/Settings/VersionText";
            static constexpr std::string_view VibrationText = "/Settings/VibrationText";
        };
        // Unlike Common, this group is not in alphabetical order: SpinOnly comes before GetIt, and
        // the numbered keys stand at the end. Read through all of it before adding a key that may
        // already be there. The struct does not clash with a type named Shop elsewhere in the
        // namespace, since it lives in the scope of Loc::ID.
        struct Shop {
            static constexpr std::string_view AdsText = "/Shop/AdsText";
            static constexpr std::string_view DailyGiftOnly = "/Shop/DailyGiftOnly";
            static constexpr std::string_view SpinOnly = "/Shop/SpinOnly";
            static constexpr std::string_view GetIt = "/Shop/GetIt";
            static constexpr std::string_view UnlockAtLevel = "/Shop/UnlockAtLevel";
            static constexpr std::string_view UnlockedEverything = "/Shop/UnlockedEverything";
            static constexpr std::string_view NotEnoughCoins = "/Shop/NotEnoughCoins";
            static constexpr std::string_view NewSkinText = "/Shop/NewSkinText";
            static constexpr std::string_view TryText = "/Shop/TryText";
            static constexpr std::string_view TryingText = "/Shop/TryingText";
            static constexpr std::string_view PetsText = "/Shop/PetsText";
            // Tabs count from 0, while the pets below count from 1. Going by a zero-based
            // position, the first tab is Tab0 but the first pet is Pet1Name, and position 2 gives
            // Tab2 but Pet3Name. A loop that builds both kinds of key has to add 1 for the pets
            // alone.
            static constexpr std::string_view Tab0 = "/Shop/Tab0";
            static constexpr std::string_view Tab1 = "/Shop/Tab1";
            static constexpr std::string_view Tab2 = "/Shop/Tab2";
            // The number stands in the middle of the name, so a prefix alone cannot build these
            // keys: a suffix has to follow, as in "/Shop/Pet" + 2 + "Stat" for "/Shop/Pet2Stat".
            // Each number has a Name and a Stat, so a further pet in this scheme takes two
            // constants and two lines in each table.
            static constexpr std::string_view Pet1Name = "/Shop/Pet1Name";
            static constexpr std::string_view Pet1Stat = "/Shop/Pet1Stat";
            static constexpr std::string_view Pet2Name = "/Shop/Pet2Name";
            static constexpr std::string_view Pet2Stat = "/Shop/Pet2Stat";
            static constexpr std::string_view Pet3Name = "/Shop/Pet3Name";
            static constexpr std::string_view Pet3Stat = "/Shop/Pet3Stat";
        };
        // QuitTitle, QuitText and QuitButton start alike but are three independent keys, each with
        // its own table entry. NewGameTitle and NewGameText have no button key to match, so the
        // pattern cannot be relied on to build a name.
        struct Panels {
            static constexpr std::string_view EndlessTitle = "/Panels/EndlessTitle";
            static constexpr std::string_view QuitTitle = "/Panels/QuitTitle";
            static constexpr std::string_view QuitText = "/Panels/QuitText";
            static constexpr std::string_view QuitButton = "/Panels/QuitButton";
            static constexpr std::string_view StayButton = "/Panels/StayButton";
            static constexpr std::string_view NewGameTitle = "/Panels/NewGameTitle";
            static constexpr std::string_view NewGameText = "/Panels/NewGameText";
            static constexpr std::string_view FreeGift = "/Panels/FreeGift";
            static constexpr std::string_view GoToShop = "/Panels/GoToShop";
        };
        // TryText exists in Shop too, and TryAgainText in Common. Naming the wrong group therefore
        // still compiles and yields a valid key for another text, with no error to show it. Check
        // the group as well as the constant when moving code between screens.
        struct Skin {
            static constexpr std::string_view FreeSkinText = "/Skin/FreeSkinText";
            static constexpr std::string_view FreeSkinTitle = "/Skin/FreeSkinTitle";
            static constexpr std::string_view GetText = "/Skin/GetText";
            static constexpr std::string_view TrialEndedText = "/Skin/TrialEndedText";
            static constexpr std::string_view TrialEndedTitle = "/Skin/TrialEndedTitle";
            static constexpr std::string_view TryNewSkinText = "/Skin/TryNewSkinText";
            static constexpr std::string_view TryNewSkinTitle = "/Skin/TryNewSkinTitle";
            static constexpr std::string_view TryText = "/Skin/TryText";
            static constexpr std::string_view KeepSkinText = "/Skin/KeepSkinText";
            static constexpr std::string_view TryAgainText = "/Skin/TryAgainText";
            static constexpr std::string_view SpecialTitle = "/Skin/SpecialTitle";
            static constexpr std::string_view SpecialText = "/Skin/SpecialText";
            static constexpr std::string_view SpecialButton = "/Skin/SpecialButton";
        };
        // A group may hold a single key, as here and in Home or Challenge. The struct costs
        // nothing at run time and keeps the key in the same three-part form as the rest.
        struct Tut {
            static constexpr std::string_view HelpText = "/Tut/HelpText";
        };
    };

    // Mode display names: this prefix and the mode number.
    static constexpr std::string_view kModeNamePrefix = "Common/Mode";
    // Achievement titles: this prefix and the achievement number.
    static constexpr std::string_view kAchievementTitlePrefix = "/Common/TitleAchievement";
};

}  // namespace tovarra
