/*
 * Checks when reminders are scheduled, with which texts and for what time, and how they are
 * delivered on a desktop. Tests with the rig drive the app through JSON commands: they set the
 * clock, pause or resume, run a frame, then ask for the scheduled list. A pause replaces that list
 * with one reminder for each title and message pair, as far as the delays reach, and the morning
 * rule puts early ones off. A static flag for a showing ad holds a pause back until the ad is
 * gone. The desktop tests use the notification service directly, without the app.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../app/AutomationTestRig.h"
#include "../support/ScratchFolder.h"
#include "engine/World.h"
#include "engine/input/InputState.h"
#include "platform/StandInNotificationService.h"
#include "services/LocalNotificationManager.h"

namespace tovarra {
namespace {

using eng::Json;
using testing::AutomationRig;

// The number in each text lets a test tell which entry a title or message came from.
std::vector<std::string> Numbered(const char* prefix, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(fmt::format("{}{}", prefix, i));
    }
    return texts;
}

// The reminder manager alone, with plain texts (no table has them, so they show as they are).
class ReminderRig {
public:
    explicit ReminderRig(int titles = 5, int messages = 5) {
        // The flag is static and outlives the rig, so it is cleared at both ends; one left set by
        // a test would hold back the reminders of the next.
        LocalNotificationManager::SetShowingAd(false);
        // The bare rig has no input; app events arrive through one as the shell's would.
        rig.app().world().AddSystem(
            std::make_unique<eng::InputState>(eng::InputState::EventSource::None));
        manager = rig.app().world().CreateObject("Master").AddComponent<LocalNotificationManager>();
        manager->notiTitleTexts = Numbered("Title ", titles);
        manager->notiTexts = Numbered("Message ", messages);
        Ask(R"({"cmd":"advance","frames":1})");
    }
    ~ReminderRig() { LocalNotificationManager::SetShowingAd(false); }

    Json Ask(const std::string& line) { return rig.Ask(line); }
    // The frame after the event gives the app a chance to act on it before a test looks.
    void Pause(bool paused) {
        Ask(fmt::format(R"({{"cmd":"app","pause":{}}})", paused));
        Ask(R"({"cmd":"advance","frames":1})");
    }
    Json Scheduled() { return Ask(R"({"cmd":"notifications"})")["notifications"]; }

    AutomationRig rig;
    LocalNotificationManager* manager = nullptr;
};

TEST(ReminderSchedule, APauseSchedulesOneReminderPerTextWithItsDelay) {
    ReminderRig reminders;
    reminders.Ask(R"({"cmd":"clock","set":"2026-03-02T12:00:00"})");
    EXPECT_EQ(reminders.Scheduled(), Json::array());
    reminders.Pause(true);
    const Json list = reminders.Scheduled();
    ASSERT_EQ(list.size(), 5u) << list.dump();
    // Delays of two hours and of one, three, five and seven days. Noon plus any of them falls
    // after ten in the morning, so the morning rule changes none.
    const char* fires[] = {"2026-03-02T14:00:00", "2026-03-03T12:00:00", "2026-03-05T12:00:00",
                           "2026-03-07T12:00:00", "2026-03-09T12:00:00"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i]["id"], i);
        EXPECT_EQ(list[i]["fire"], fires[i]);
        // Title and message come from the same entry.
        const std::string title = list[i]["title"];
        const std::string message = list[i]["message"];
        // The title has to start with "Title " before substr(6) can cut off those six characters
        // and leave the number; a shorter title would make substr throw.
        ASSERT_EQ(title.rfind("Title ", 0), 0u) << title;
        EXPECT_NE(message.find("Message " + title.substr(6)), std::string::npos) << message;
        EXPECT_NE(message, "Message " + title.substr(6)) << "decorated with emoji";
    }
}

TEST(ReminderSchedule, EveryPauseReplacesTheScheduleAndAResumeSchedulesNothing) {
    ReminderRig reminders;
    reminders.Pause(true);
    reminders.Pause(false);
    EXPECT_EQ(reminders.Scheduled().size(), 5u);
    reminders.Ask(R"({"cmd":"clock","add_seconds":3600})");
    reminders.Pause(true);
    const Json list = reminders.Scheduled();
    ASSERT_EQ(list.size(), 5u);
    // The rig's clock starts at noon; one hour on plus the two-hour delay gives 15:00. The first
    // pause was due at 14:00, so the list was replaced, not kept.
    EXPECT_EQ(list[0]["fire"], "2026-01-01T15:00:00");
}

struct MorningCase {
    const char* name;
    const char* now;
    int delayMinutes;
    int expected;
};

class MorningRuleTest : public ::testing::TestWithParam<MorningCase> {};

// A reminder due before ten is put off by whole hours until its hour is ten, keeping the minutes:
// 23:30 plus 120 minutes is 01:30, nine hours more make it 10:30, so the delay becomes 660. From
// 07:59 it would be 09:59, so one hour is added and it fires at 10:59.
TEST_P(MorningRuleTest, NoReminderFiresBeforeTenInTheMorning) {
    const auto now = eng::LocalDateTime::ParseIso(GetParam().now);
    ASSERT_TRUE(now);
    EXPECT_EQ(LocalNotificationManager::DelayAfterMorningRule(*now, GetParam().delayMinutes),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Times, MorningRuleTest,
    ::testing::Values(
        MorningCase{"LateEveningMovesToHalfPastTen", "2026-01-01T23:30:00", 120, 120 + 9 * 60},
        MorningCase{"EightOClockLandsOnTen", "2026-01-01T08:00:00", 120, 120},
        MorningCase{"NineFiftyNineMovesAnHour", "2026-01-01T07:59:00", 120, 180},
        MorningCase{"MidnightMovesTenHours", "2026-01-01T00:00:00", 1440, 1440 + 10 * 60},
        MorningCase{"AfternoonStays", "2026-01-01T15:00:00", 4320, 4320}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReminderSchedule, APauseLateAtNightFiresTheFirstReminderAtHalfPastTen) {
    ReminderRig reminders;
    reminders.Ask(R"({"cmd":"clock","set":"2026-01-01T23:30:00"})");
    reminders.Pause(true);
    EXPECT_EQ(reminders.Scheduled()[0]["fire"], "2026-01-02T10:30:00");
}

// scheduled is the smallest of titles, messages and the eight delays there are.
struct CountCase {
    const char* name;
    int titles;
    int messages;
    std::size_t scheduled;
};

class ReminderCountTest : public ::testing::TestWithParam<CountCase> {};

// More texts than delays, or titles and messages of different counts, never read past either.
TEST_P(ReminderCountTest, NeverMoreRemindersThanDelaysOrPairs) {
    ReminderRig reminders(GetParam().titles, GetParam().messages);
    reminders.Pause(true);
    const Json list = reminders.Scheduled();
    ASSERT_EQ(list.size(), GetParam().scheduled) << list.dump();
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]["id"], static_cast<int>(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ReminderCountTest,
                         ::testing::Values(CountCase{"TenTexts", 10, 10, 8},
                                           CountCase{"FewerTitles", 3, 5, 3},
                                           CountCase{"FewerMessages", 6, 2, 2},
                                           CountCase{"NoTexts", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReminderSchedule, APauseUnderAnAdSchedulesOnlyOnceTheAdIsGone) {
    ReminderRig reminders;
    LocalNotificationManager::SetShowingAd(true);
    reminders.Pause(true);
    EXPECT_EQ(reminders.Scheduled(), Json::array()) << "none while an ad shows";
    // Clearing the flag is what schedules here: the pause was held back, and the test runs no
    // frame before it reads the list.
    LocalNotificationManager::SetShowingAd(false);
    EXPECT_EQ(reminders.Scheduled().size(), 5u) << "the player left under the ad";
}

TEST(ReminderSchedule, TheAdsOwnPauseSchedulesNothing) {
    ReminderRig reminders;
    LocalNotificationManager::SetShowingAd(true);
    reminders.Pause(true);
    // The resume comes while the ad still shows and drops the held-back pause, so clearing the
    // flag finds nothing to schedule.
    reminders.Pause(false);
    LocalNotificationManager::SetShowingAd(false);
    EXPECT_EQ(reminders.Scheduled(), Json::array());
}

TEST(ReminderSchedule, ADueReminderFiresOnceAndLeavesTheSchedule) {
    ReminderRig reminders;
    reminders.Pause(true);
    // 7200 seconds is the first reminder's two-hour delay, so that one is due and the other four
    // stay.
    reminders.Ask(R"({"cmd":"clock","add_seconds":7200})");
    reminders.Ask(R"({"cmd":"advance","seconds":1.1})");
    const Json answer = reminders.Ask(R"({"cmd":"notifications"})");
    EXPECT_EQ(answer["notifications"].size(), 4u);
    ASSERT_EQ(answer["fired"].size(), 1u);
    EXPECT_EQ(answer["fired"][0]["id"], 0);
}

// A stand-in tool records its arguments; a message full of shell syntax must arrive as text.
TEST(DesktopReminders, TheToolGetsTitleAndMessageAsArgumentsWithoutAShell) {
    test_support::ScratchFolder folder("tovarra-notify");
    const auto record = folder / "arguments.txt";
    const auto tool = folder / "notify-send";
    {
        std::ofstream script(tool);
        // The tool writes one argument per line to a .part file and renames it when done, so the
        // wait below cannot see a half-written record.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
               << record.string() << ".part'\nmv '" << record.string() << ".part' '"
               << record.string() << "'\n";
    }
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    // Copied into a string at once, because setenv may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.Path().string() + ":" + oldPath).c_str(), 1);
    // The tool is looked up on PATH while the service is built, so the changed PATH is needed for
    // this one line.
    StandInNotificationService service(true);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(service.showsOnDesktop());

    const auto fire = *eng::LocalDateTime::ParseIso("2026-01-01T12:00:00");
    const std::string hostile = "$(touch pwned) `touch pwned2`; rm -rf x";
    service.Send({0, "channel", "Come back", hostile, fire});
    service.Poll(fire.AddSeconds(-1));
    EXPECT_EQ(service.Fired().size(), 0u);
    service.Poll(fire);
    // The tool runs as a process of its own, so the test waits for its record, at most 500 times
    // 10 ms, or about five seconds.
    for (int wait = 0; wait < 500 && !std::filesystem::exists(record); ++wait) {
        ::usleep(10000);
    }
    std::ifstream in(record);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), "--app-name=Tovarra\nCome back\n" + hostile + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_EQ(service.Fired().size(), 1u);
    EXPECT_TRUE(service.Scheduled().empty());
}

TEST(DesktopReminders, HeadlessNeverStartsAnything) {
    EXPECT_FALSE(StandInNotificationService(false).showsOnDesktop());
}

}  // namespace
}  // namespace tovarra
