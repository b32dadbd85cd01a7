/*
 * Reads and writes the player's profile as key-value pairs, under keys that are either fixed or
 * built from ids and a mode. The typed getters supply what a fresh profile should show and go
 * through the direct-key readers, which report the key to the read observer before they ask the
 * store; writes are not reported. Store, clock and observer sit in one shared state. Set the store
 * before the first access, or that access lands in a memory-only fallback whose contents are not
 * carried over.
 */
#include "core/common/PrefInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "core/common/PrefKeys.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace tovarra {
namespace {

constexpr int kDefaultUnlockedLevel = 1;
constexpr int kDefaultHeart = 1;
constexpr int kSpinDefaultDaysBack = 1;
constexpr int kRewardDefaultDaysBack = 2;
// Level stats are a star digit followed by an unlocked flag: "01" is no stars and open, "00" no
// stars and locked. Only level 1 starts open.
constexpr std::string_view kFirstLevelStats = "01";
constexpr std::string_view kOtherLevelStats = "00";

// The store and clock are borrowed, so whoever sets them must keep them alive or set null first;
// only the fallback store is owned here.
struct ProfileState {
    eng::KeyValueStore* store = nullptr;
    std::unique_ptr<eng::KeyValueStore> fallbackStore;
    const eng::WallClock* clock = nullptr;
    std::function<void(std::string_view)> readObserver;
};

ProfileState& State() {
    static ProfileState state;
    return state;
}

}  // namespace

void PrefInfo::SetStore(eng::KeyValueStore* store) {
    State().store = store;
}

// The fallback is made once and kept, so the warning appears once and values written to it stay
// readable while no store is set.
eng::KeyValueStore& PrefInfo::Store() {
    ProfileState& state = State();
    if (state.store != nullptr) {
        return *state.store;
    }
    if (!state.fallbackStore) {
        eng::Log::Warn("PrefInfo: no profile store was set; keeping the profile in memory");
        state.fallbackStore = eng::KeyValueStore::OpenInMemory();
    }
    return *state.fallbackStore;
}

void PrefInfo::SetClock(const eng::WallClock* clock) {
    State().clock = clock;
}

// A clock that was set wins over the current world's, and the system clock serves when there is
// neither, so this works before a world exists.
eng::LocalDateTime PrefInfo::Now() {
    if (const eng::WallClock* clock = State().clock) {
        return clock->Now();
    }
    if (eng::World* world = eng::World::Current()) {
        return world->clock().Now();
    }
    return eng::SystemWallClock().Now();
}

void PrefInfo::SetReadObserver(std::function<void(std::string_view key)> observer) {
    State().readObserver = std::move(observer);
}

void PrefInfo::NoteRead(std::string_view key) {
    // An empty function means nobody observes; calling it unchecked would throw.
    if (State().readObserver) {
        State().readObserver(key);
    }
}

// Key builders.

std::string PrefInfo::TotalUnlockedLevelKey(GameMode mode) {
    // The mode's name is part of the stored key, here and in LevelStatsKey, so a change to what
    // ModeName returns would leave saved progress under keys no longer read.
    return fmt::format("TotalUnlockedLevel_{}", ModeName(mode));
}

std::string PrefInfo::LevelStatsKey(int level, GameMode mode) {
    return fmt::format("Stats_{}_{}", level, ModeName(mode));
}

std::string PrefInfo::SkinKey(int type) {
    // Every skin type shares one equipped slot: the key is always Skin0.
    (void)type;
    return fmt::format("{}{}", pref_keys::kSkinPrefix, 0);
}

std::string PrefInfo::LockKey(int id, int type) {
    // Type comes before id here, but after it in AdCountKey: id 3 of type 1 gives "Lock_1_3" and
    // "AdCount3_1". The separator keeps type 1, id 23 apart from type 12, id 3.
    return fmt::format("Lock_{}_{}", type, id);
}

std::string PrefInfo::AdCountKey(int id, int type) {
    return fmt::format("AdCount{}_{}", id, type);
}

std::string PrefInfo::AchievementLevelKey(int id) {
    return fmt::format("AchievementLevel{}", id);
}

std::string PrefInfo::AchievementProgressKey(int id) {
    return fmt::format("AchievementProgress{}", id);
}

std::string PrefInfo::AchievementNoticeKey(int id, int tier) {
    return fmt::format("AchievementNotice_{}_{}", id, tier);
}

std::string PrefInfo::RoundKey(int level, GameMode mode) {
    // Uses the mode's number where the stats key uses its name, so the two are not
    // interchangeable.
    return fmt::format("Round_{}_{}", level, ModeNumber(mode));
}

std::string PrefInfo::DidShowKey(int row, int index) {
    return fmt::format("DidShow_{}_{}", row, index);
}

// Progress.

int PrefInfo::GetTotalUnlockedLevel(GameMode mode) {
    return GetInt(TotalUnlockedLevelKey(mode), kDefaultUnlockedLevel);
}

void PrefInfo::SetTotalUnlockedLevel(int total, GameMode mode) {
    SetInt(TotalUnlockedLevelKey(mode), total);
}

std::string PrefInfo::GetLevelStats(int level, GameMode mode) {
    std::string fallback(level == 1 ? kFirstLevelStats : kOtherLevelStats);
    return GetString(LevelStatsKey(level, mode), std::move(fallback));
}

void PrefInfo::SetLevelStats(int level, GameMode mode, int totalStar, bool isUnlocked) {
    // Three stars on an open level give "31". StarsOf reads one character, so totalStar must stay
    // within 0 to 9.
    SetString(LevelStatsKey(level, mode), fmt::format("{}{}", totalStar, isUnlocked ? 1 : 0));
}

int PrefInfo::StarsOf(std::string_view levelStats) {
    // The empty check must come first, as the next tests read character 0.
    if (levelStats.empty() || levelStats[0] < '0' || levelStats[0] > '9') {
        eng::Log::Warn("PrefInfo: level stats '{}' do not start with a star digit; reading 0",
                       levelStats);
        return 0;
    }
    return levelStats[0] - '0';
}

int PrefInfo::GetLevelStars(int level, GameMode mode) {
    return StarsOf(GetLevelStats(level, mode));
}

int PrefInfo::GetRewardProgress() {
    return GetInt(pref_keys::kGiftProgress, 0);
}

void PrefInfo::SetRewardProgress(int progress) {
    SetInt(pref_keys::kGiftProgress, progress);
}

void PrefInfo::SetRound(int level, GameMode mode, int round) {
    SetInt(RoundKey(level, mode), round);
}

// Wallet and lives.

int PrefInfo::GetCoin() {
    return GetInt(pref_keys::kCoin, 0);
}

void PrefInfo::SetCoin(int coin) {
    SetInt(pref_keys::kCoin, coin);
}

int PrefInfo::GetGem() {
    return GetInt(pref_keys::kGem, 0);
}

void PrefInfo::SetGem(int gem) {
    SetInt(pref_keys::kGem, gem);
}

int PrefInfo::GetHeart() {
    // Clamps on reading only: a stored -1 reads as 0 but stays -1 in the store.
    return std::max(0, GetInt(pref_keys::kHeart, kDefaultHeart));
}

void PrefInfo::SetHeart(int heart) {
    SetInt(pref_keys::kHeart, heart);
}

eng::LocalDateTime PrefInfo::GetLastDieTime() {
    // Absent means "now", and nothing is written.
    return ReadDateTime(pref_keys::kLastDieTime, Now());
}

void PrefInfo::SetLastDieTime(const eng::LocalDateTime& time) {
    SetString(pref_keys::kLastDieTime, FormatDateTime(time));
}

void PrefInfo::SetKey(int key) {
    SetInt(pref_keys::kKey, key);
}

// Skins, pets and trials.

int PrefInfo::GetCurrentSkin(int type) {
    return GetInt(SkinKey(type), 0);
}

void PrefInfo::SetCurrentSkin(int skinId, int type) {
    SetInt(SkinKey(type), skinId);
}

int PrefInfo::GetCurrentPet() {
    return GetInt(pref_keys::kPet, kNoPet);
}

void PrefInfo::SetCurrentPet(int petId) {
    SetInt(pref_keys::kPet, petId);
}

bool PrefInfo::IsUnlocked(int id, int type) {
    // The starting skin is owned by everybody, so it never costs a store read.
    if (id == 0 && type == kSkinType) {
        return true;
    }
    // Any non-zero value counts as unlocked, whereas GetFlag accepts only 1.
    return GetInt(LockKey(id, type), 0) != 0;
}

void PrefInfo::SetUnlocked(int id, bool active, int type) {
    SetInt(LockKey(id, type), active ? 1 : 0);
}

int PrefInfo::GetAdCount(int id, int type) {
    return GetInt(AdCountKey(id, type), 0);
}

void PrefInfo::SetAdCount(int id, int type, int adCount) {
    SetInt(AdCountKey(id, type), adCount);
}

int PrefInfo::GetTrialSkin() {
    return GetInt(pref_keys::kTrialSkin, kNoSkin);
}

void PrefInfo::SetTrialSkin(int skinId) {
    SetInt(pref_keys::kTrialSkin, skinId);
}

int PrefInfo::GetBeforeTrialSkin() {
    return GetInt(pref_keys::kBeforeTrialSkin, 0);
}

void PrefInfo::SetBeforeTrialSkin(int skinId) {
    SetInt(pref_keys::kBeforeTrialSkin, skinId);
}

eng::LocalDateTime PrefInfo::GetLastTrialTime() {
    // Read only while a trial runs, and every writer of the trial skin writes this too; "now"
    // makes a broken profile end the trial soon instead of never.
    return ReadDateTime(pref_keys::kLastTrialTime, Now());
}

void PrefInfo::SetLastTrialTime(const eng::LocalDateTime& time) {
    SetString(pref_keys::kLastTrialTime, FormatDateTime(time));
}

// Timers and rewards.

eng::LocalDateTime PrefInfo::GetLastSpinTime() {
    eng::LocalDateTime fallback = Now().AddDays(-kSpinDefaultDaysBack);
    // Writes the default on the first read so that it stays put. Computed afresh each time, it
    // would move along with the clock and remain one day old for ever.
    if (!HasKey(pref_keys::kLastSpinTime)) {
        SetLastSpinTime(fallback);
    }
    return ReadDateTime(pref_keys::kLastSpinTime, fallback);
}

void PrefInfo::SetLastSpinTime(const eng::LocalDateTime& time) {
    SetString(pref_keys::kLastSpinTime, FormatDateTime(time));
}

eng::LocalDateTime PrefInfo::GetLastRewardTime() {
    // Date() drops the time before stepping back, so days are counted from midnight: a first read
    // on the 10th at 15:00 gives the 8th at 00:00.
    eng::LocalDateTime fallback = Now().Date().AddDays(-kRewardDefaultDaysBack);
    if (!HasKey(pref_keys::kLastRewardTime)) {
        SetNextRewardTime(fallback);
    }
    return ReadDateTime(pref_keys::kLastRewardTime, fallback).Date();
}

void PrefInfo::SetNextRewardTime(const eng::LocalDateTime& time) {
    // Stores the day alone, under the key GetLastRewardTime reads.
    SetString(pref_keys::kLastRewardTime, FormatDate(time));
}

int PrefInfo::GetDailyStreak() {
    return GetInt(pref_keys::kDailyStreak, 0);
}

void PrefInfo::SetDailyStreak(int streak) {
    SetInt(pref_keys::kDailyStreak, streak);
}

eng::Event<int>& PrefInfo::onAchievementProgress() {
    static eng::Event<int> event;
    return event;
}

int PrefInfo::GetAchivementLevel(int id) {
    return GetInt(AchievementLevelKey(id), 0);
}

void PrefInfo::SetAchivementLevel(int id, int value) {
    SetInt(AchievementLevelKey(id), value);
}

int PrefInfo::GetAchivementProgress(int id) {
    return GetInt(AchievementProgressKey(id), 0);
}

void PrefInfo::SetAchivementProgress(int id, int value) {
    SetInt(AchievementProgressKey(id), value);
    // Raised after the write, so a listener that reads the progress for this id gets the new
    // value. It is raised even if the value did not change.
    onAchievementProgress().Invoke(id);
}

// Direct keys.

int PrefInfo::GetInt(std::string_view key, int fallback) {
    NoteRead(key);
    return Store().GetInt(key, fallback);
}

void PrefInfo::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

float PrefInfo::GetFloat(std::string_view key, float fallback) {
    NoteRead(key);
    return Store().GetFloat(key, fallback);
}

void PrefInfo::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

std::string PrefInfo::GetString(std::string_view key, std::string fallback) {
    NoteRead(key);
    return Store().GetString(key, std::move(fallback));
}

void PrefInfo::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

bool PrefInfo::GetFlag(std::string_view key, bool fallback) {
    // A stored value other than 1 reads as false, whatever the fallback; the fallback counts only
    // when the key is absent.
    return GetInt(key, fallback ? 1 : 0) == 1;
}

void PrefInfo::SetFlag(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool PrefInfo::HasKey(std::string_view key) {
    NoteRead(key);
    return Store().HasKey(key);
}

void PrefInfo::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

void PrefInfo::DeleteAll() {
    Store().DeleteAll();
}

std::string PrefInfo::FormatDateTime(const eng::LocalDateTime& time) {
    return time.ToIso();
}

std::string PrefInfo::FormatDate(const eng::LocalDateTime& time) {
    // Keeps the first 10 characters of the ISO text, the length of the pattern, which cuts off the
    // time.
    return time.Date().ToIso().substr(0, std::string_view("YYYY-MM-DD").size());
}

eng::LocalDateTime PrefInfo::ReadDateTime(std::string_view key,
                                          const eng::LocalDateTime& fallback) {
    // A missing key is normal on a new profile and returns the fallback silently; only text that
    // does not parse is logged. The bad text is left in the store, so each later read warns again
    // until a setter replaces it.
    if (!HasKey(key)) {
        return fallback;
    }
    std::string text = GetString(key);
    if (std::optional<eng::LocalDateTime> parsed = eng::LocalDateTime::ParseIso(text)) {
        return *parsed;
    }
    eng::Log::Warn("PrefInfo: '{}' holds '{}', which is no date-time; using {}", key, text,
                   FormatDateTime(fallback));
    return fallback;
}

}  // namespace tovarra
