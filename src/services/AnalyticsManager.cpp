/*
 * Keeps a process-wide book of logged events and lets the primary manager pump it once per frame.
 * LogEvent hands an event to the service's device store at once and queues its index; Update steps
 * the service, notices when it becomes ready and sends what is due. Start launches two routines
 * linked by a flag: the first waits for readiness and fetches, the second waits for that fetch,
 * activates and applies the values. Neither gets further until Init has been called and the
 * service reports itself available.
 */
#include "services/AnalyticsManager.h"

#include <utility>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <deque>

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/StandInAnalytics.h"
#include "services/AdConfig.h"
#include "services/Config.h"
#include "services/MasterControl.h"
#include "services/RemoteConfigFile.h"

namespace tovarra {
namespace {

struct Logged {
    AnalyticsEvent event;
    bool isDelivered = false;
};

struct Waiting {
    // A position in `logged` rather than a pointer, because that vector may move its elements as
    // it grows.
    std::size_t index;
    // Measured on the book's own clock, not the wall clock.
    double dueAt;
};

// Process-wide, like the service: the manager that pumps it may come and go with scenes.
struct EventBook {
    // Runs parallel to `logged`, which is why an index into SentEvents also works for IsDelivered
    // and ParametersOf.
    std::vector<std::string> names;
    std::vector<Logged> logged;
    std::deque<Waiting> waiting;
    // Seconds of game time the manager has seen.
    double clock = 0.0;
    // Held here so that a manager started in a later scene can publish the same values again.
    std::map<std::string, std::string, std::less<>> published;
};

EventBook& Book() {
    static EventBook book;
    return book;
}

// Empty when there is no manager, so an event can still be logged then, only without a time.
std::string WallClockNow() {
    AnalyticsManager* manager = AnalyticsManager::Instance();
    return manager != nullptr ? manager->world().clock().Now().ToIso() : std::string();
}

// A whole number the service sent as text: applied only when it reads whole and in range.
void CopyWholeNumber(const std::function<std::string(std::string_view)>& read, std::string_view key,
                     std::string_view logPrefix, int largest) {
    const std::string text = read(key);
    eng::Log::Info("{}{}", logPrefix, text);
    if (text.empty()) {
        return;
    }
    // Parsed wider than int so the range is checked before the narrowing cast below. "12.5" stops
    // at the point and is refused, as is text with spaces around the number.
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end || value < 0 || value > largest) {
        eng::Log::Warn("remote config: \"{}\" is {}, not a whole number from 0 to {}; it keeps {}",
                       key, eng::QuoteShortText(text), largest, PrefInfo::GetInt(key, 0));
        return;
    }
    PrefInfo::SetInt(key, static_cast<int>(value));
}

// Empty text counts as a value that was not sent, so the stored one stays.
void CopyText(const std::function<std::string(std::string_view)>& read, std::string_view key,
              std::string_view logPrefix) {
    const std::string text = read(key);
    eng::Log::Info("{}{}", logPrefix, text);
    if (!text.empty()) {
        PrefInfo::SetString(key, text);
    }
}

// Lives outside the manager, so an offer raised in one scene waits until TakeNewGameOffer reads
// and clears it.
bool& NewGameOfferPending() {
    static bool pending = false;
    return pending;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(AnalyticsManager);

bool AnalyticsManager::TakeNewGameOffer() {
    return std::exchange(NewGameOfferPending(), false);
}

void AnalyticsManager::Awake() {
    isPrimary_ = ClaimInstance(*this);
}

void AnalyticsManager::OnDestroy() {
    ReleaseInstance(*this);
}

void AnalyticsManager::Start() {
    if (!isPrimary_) {
        return;
    }
    // Published before the routines start, so the fetch can see these values. A PublishRemote call
    // made after this point only changes the book, which is next read when another primary manager
    // starts.
    remote_.Publish(Book().published);
    check_ = false;
    StartRoutine(DoStartFetch());
    StartRoutine(DoApply());
}

void AnalyticsManager::Init() {
    if (!isPrimary_) {
        return;
    }
    isReady_ = false;
    eng::Log::Info("AnalyticsManager: starting the analytics service");
    StandInAnalytics::Shared().CheckAndFixDependencies();
}

void AnalyticsManager::Update() {
    if (!isPrimary_) {
        return;
    }
    // Stepping the service first lets PollService see a status change in the same frame, and
    // SendDue then gets the updated flag.
    StandInAnalytics::Shared().Step();
    PollService();
    remote_.Step();
    SendDue(time().deltaTime(), isReady_);
}

// The service's start-up notice would arrive on a thread of its own; only flags change here.
void AnalyticsManager::PollService() {
    StandInAnalytics& service = StandInAnalytics::Shared();
    if (isReady_) {
        return;
    }
    if (service.status() == DependencyStatus::Available) {
        eng::Log::Info("AnalyticsManager: the analytics service is initialised");
        eng::Log::Info("Enabling data collection.");
        service.EnableDataCollection();
        isReady_ = true;
    } else if (service.status() == DependencyStatus::Unavailable && !reportedUnavailable_) {
        // Only the message is limited to once: polling goes on, so a later change to Available
        // still makes the service ready.
        reportedUnavailable_ = true;
        eng::Log::Error(
            "AnalyticsManager: the analytics service is unavailable; events stay on the device");
    }
}

eng::Routine AnalyticsManager::DoStartFetch() {
    co_await eng::WaitUntil([this] { return isReady_; });
    eng::Log::Info("Fetching data...");
    remote_.Fetch();
    co_await eng::WaitUntil([this] { return remote_.isFetchDone(); });
    // After a failed fetch check_ stays false, so DoApply keeps waiting and the stored settings
    // remain as they were.
    if (remote_.lastFetchStatus() == FetchStatus::Success) {
        check_ = true;
    } else {
        eng::Log::Info("FAIL TO LOAD");
    }
}

// Values are read only once the activation has finished: reading earlier would apply the
// values of the run before.
eng::Routine AnalyticsManager::DoApply() {
    co_await eng::WaitUntil([this] { return check_; });
    remote_.Activate();
    co_await eng::WaitUntil([this] { return remote_.isActivated(); });
    ApplyRemoteValues([this](std::string_view key) { return remote_.GetText(key); });
    isApplied_ = true;
}

void AnalyticsManager::ApplyRemoteValues(const std::function<std::string(std::string_view)>& read) {
    const std::string ads = read("AdConfig");
    eng::Log::Info("ADVALUE:{}", ads);
    if (!ads.empty()) {
        AdConfig::StoreRemote(ads);
    }
    CopyWholeNumber(read, pref_keys::kLevelShowRate,
                    "level_show_rate: ", RemoteConfigFile::kMaxLevelShowRate);
    // Comes after the pacing texts and the show rate are stored, so a rule that reads the profile
    // finds the new values.
    if (MasterControl* master = MasterControl::Instance()) {
        master->adsController.LoadRule();
    }
    CopyText(read, pref_keys::kNewGame, "newgame: ");
    // Any text that is not empty raises the offer again, even when it equals the one already
    // stored.
    if (!read(pref_keys::kNewGame).empty()) {
        NewGameOfferPending() = true;
    }
    CopyText(read, pref_keys::kSkinRescueSkip, "SkinRescueSkip: ");
    CopyWholeNumber(read, pref_keys::kTimeBetweenPopup,
                    "SkinRescueSkip: ", RemoteConfigFile::kMaxSecondsBetweenPopups);
    CopyText(read, pref_keys::kPopUpInternet, "PopUpInternet: ");
    const std::string config = read("Config");
    eng::Log::Info("config: {}", config);
    if (!config.empty()) {
        Config::Apply(config);
    }
}

// Shares the path of fetched values but leaves the manager's flags alone, so isApplied does not
// change.
void AnalyticsManager::ApplyRemoteConfig(const RemoteConfigFile& remote) {
    ApplyRemoteValues([&remote](std::string_view key) { return remote.Text(key); });
}

void AnalyticsManager::PublishRemote(const RemoteConfigFile& remote) {
    Book().published = {remote.values().begin(), remote.values().end()};
}

void AnalyticsManager::SetEventFile(std::filesystem::path file) {
    StandInAnalytics::Shared().SetEventFile(std::move(file));
}

void AnalyticsManager::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void AnalyticsManager::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    eng::Log::Info("LOG {}", name);
    EventBook& book = Book();
    AnalyticsEvent event{std::string(name), std::move(parameters), WallClockNow()};
    // Must come before the event is moved into the book below, which would leave nothing to keep.
    StandInAnalytics::Shared().Keep(event);
    book.names.emplace_back(name);
    book.logged.push_back({std::move(event), false});
    // The index is taken after the push, hence the minus one. An event logged at clock 12.0 is due
    // at 13.0.
    book.waiting.push_back({book.logged.size() - 1, book.clock + kSendDelaySeconds});
    // Tested after adding, so the 4097th waiting event pushes out the oldest, which stays in
    // `logged` as not delivered.
    if (book.waiting.size() > kMaxWaiting) {
        eng::Log::Warn(
            "AnalyticsManager: too many events wait for the service; the oldest is "
            "only kept on the device");
        book.waiting.pop_front();
    }
}

void AnalyticsManager::SendDue(float deltaSeconds, bool isReady) {
    EventBook& book = Book();
    // The clock runs even while the service is not ready, so events that came due meanwhile all go
    // out in the first pass after it is.
    book.clock += deltaSeconds;
    // Each event waits equally long, so the queue is in due order and looking at the front is
    // enough.
    while (isReady && !book.waiting.empty() && book.waiting.front().dueAt <= book.clock) {
        Logged& next = book.logged[book.waiting.front().index];
        book.waiting.pop_front();
        eng::Log::Info("LOG EVENT:{}", next.event.name);
        // The entry has already left the queue, so an event the service refuses is not tried
        // again; the result is only recorded.
        next.isDelivered = StandInAnalytics::Shared().Send(next.event);
    }
}

void AnalyticsManager::LogLevel(int level, GameMode mode) {
    // Mode number 1 and level 7 give "LEVEL_1_007".
    LogEvent(fmt::format("LEVEL_{}_{}", ModeNumber(mode), GetLevel(level)));
}

std::string AnalyticsManager::GetLevel(int level) {
    if (level <= 9) {
        return fmt::format("00{}", level);
    }
    if (level <= 99) {
        return fmt::format("0{}", level);
    }
    return fmt::format("{}", level);
}

void AnalyticsManager::LogAdImpression(const AdImpression& impression) {
    eng::Log::Info("AnalyticsManager: impression from {} ({}, {}), revenue {}",
                   impression.adNetwork, impression.adUnit, impression.instanceName,
                   impression.revenue);
    // Text parameters leave the number at 0.0 and the flag false; the revenue entry does the
    // reverse, with empty text and the flag true.
    auto text = [](std::string name, std::string value) {
        return AnalyticsParameter{std::move(name), std::move(value), 0.0, false};
    };
    LogEvent("ad_impression",
             {text("ad_platform", std::string(kMediationPlatform)),
              text("ad_source", impression.adNetwork), text("ad_unit_name", impression.adUnit),
              text("ad_format", impression.instanceName), text("currency", "USD"),
              AnalyticsParameter{"value", {}, impression.revenue, true}});
    StandInAnalytics::Shared().RecordAdRevenue(
        {std::string(kMediationPlatform), static_cast<float>(impression.revenue), "USD"});
}

const std::vector<std::string>& AnalyticsManager::SentEvents() {
    return Book().names;
}

bool AnalyticsManager::WasSent(std::string_view name) {
    const std::vector<std::string>& names = Book().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool AnalyticsManager::IsDelivered(std::size_t index) {
    return index < Book().logged.size() && Book().logged[index].isDelivered;
}

// The static empty list gives an index past the end something lasting to refer to. A reference to
// a real entry may be invalidated by the next LogEvent, which can grow the vector, and by
// ClearSentEvents.
const std::vector<AnalyticsParameter>& AnalyticsManager::ParametersOf(std::size_t index) {
    static const std::vector<AnalyticsParameter> none;
    return index < Book().logged.size() ? Book().logged[index].event.parameters : none;
}

// All three go together because `waiting` holds indexes into `logged`. The clock and the published
// values are kept.
void AnalyticsManager::ClearSentEvents() {
    EventBook& book = Book();
    book.names.clear();
    book.logged.clear();
    book.waiting.clear();
}

}  // namespace tovarra
