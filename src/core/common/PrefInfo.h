#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/common/GameMode.h"
#include "engine/Event.h"
#include "engine/KeyValueStore.h"
#include "engine/WallClock.h"

namespace tovarra {

// The static facade over the player's profile. It holds no values of its own: every getter
// reads the store and every setter writes through at once, so there is no save step.
//
// Date-time values are stored as ISO 8601 local time, "YYYY-MM-DDTHH:MM:SS", and dates alone as
// "YYYY-MM-DD": one fixed, culture-free form, so a profile reads the same whatever the device's
// language. A stored text that does not parse falls back to the getter's default with a log line.
class PrefInfo {
public:
    // Item categories of the "Lock_" keys.
    static constexpr int kSkinType = 0;
    static constexpr int kPetType = 10;
    static constexpr int kNoSkin = -1;
    static constexpr int kNoPet = -1;

    // The one process-wide store, set at start-up; the caller keeps it alive. Without one, an
    // in-memory store is made on first use (and a warning logged) so nothing crashes.
    static void SetStore(eng::KeyValueStore* store);
    static eng::KeyValueStore& Store();
    // Where "now" comes from; null means the running world's clock (or the system clock).
    static void SetClock(const eng::WallClock* clock);
    static eng::LocalDateTime Now();
    // Called with every key read from the store, for diagnostics and tests.
    static void SetReadObserver(std::function<void(std::string_view key)> observer);
    // Raised with the id whenever an achievement's progress is stored; the achievements screen
    // sits above the profile and listens from start-up.
    static eng::Event<int>& onAchievementProgress();

    // Keys built from levels, modes and ids.
    static std::string TotalUnlockedLevelKey(GameMode mode);
    static std::string LevelStatsKey(int level, GameMode mode);
    static std::string SkinKey(int type);
    static std::string LockKey(int id, int type);
    static std::string AdCountKey(int id, int type);
    static std::string AchievementLevelKey(int id);
    static std::string AchievementProgressKey(int id);
    static std::string AchievementNoticeKey(int id, int tier);
    static std::string RoundKey(int level, GameMode mode);
    static std::string DidShowKey(int row, int index);

    // Progress.
    static int GetTotalUnlockedLevel(GameMode mode);
    static void SetTotalUnlockedLevel(int total, GameMode mode);
    static std::string GetLevelStats(int level, GameMode mode);
    static void SetLevelStats(int level, GameMode mode, int totalStar, bool isUnlocked);
    // The star digit of a level-stats text (character 0); 0 with a log line when it is no digit.
    static int StarsOf(std::string_view levelStats);
    static int GetLevelStars(int level, GameMode mode);
    static int GetRewardProgress();
    static void SetRewardProgress(int progress);
    static void SetRound(int level, GameMode mode, int round);

    // Wallet and lives.
    static int GetCoin();
    static void SetCoin(int coin);
    static int GetGem();
    static void SetGem(int gem);
    static int GetHeart();
    static void SetHeart(int heart);
    static eng::LocalDateTime GetLastDieTime();
    static void SetLastDieTime(const eng::LocalDateTime& time);
    static void SetKey(int key);

    // Skins, pets and trials.
    static int GetCurrentSkin(int type);
    static void SetCurrentSkin(int skinId, int type);
    static int GetCurrentPet();
    static void SetCurrentPet(int petId);
    static bool IsUnlocked(int id, int type);
    static void SetUnlocked(int id, bool active, int type);
    static int GetAdCount(int id, int type);
    static void SetAdCount(int id, int type, int adCount);
    static int GetTrialSkin();
    static void SetTrialSkin(int skinId);
    static int GetBeforeTrialSkin();
    static void SetBeforeTrialSkin(int skinId);
    static eng::LocalDateTime GetLastTrialTime();
    static void SetLastTrialTime(const eng::LocalDateTime& time);

    // Timers and rewards.
    static eng::LocalDateTime GetLastSpinTime();
    static void SetLastSpinTime(const eng::LocalDateTime& time);
    static eng::LocalDateTime GetLastRewardTime();
    static void SetNextRewardTime(const eng::LocalDateTime& time);
    static int GetDailyStreak();
    static void SetDailyStreak(int streak);
    static int GetAchivementLevel(int id);
    static void SetAchivementLevel(int id, int value);
    static int GetAchivementProgress(int id);
    static void SetAchivementProgress(int id, int value);

    // Keys that classes read and write directly.
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool GetFlag(std::string_view key, bool fallback = false);
    static void SetFlag(std::string_view key, bool value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static std::string FormatDateTime(const eng::LocalDateTime& time);
    static std::string FormatDate(const eng::LocalDateTime& time);

private:
    static void NoteRead(std::string_view key);
    static eng::LocalDateTime ReadDateTime(std::string_view key,
                                           const eng::LocalDateTime& fallback);
};

}  // namespace tovarra
