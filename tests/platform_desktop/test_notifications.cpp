#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

#include "platform/desktop/desktop_notifications.h"
#include "platform/device_profile.h"
#include "support/scratch.h"

namespace platform::desktop {
namespace {

constexpr std::int64_t start = 1767225600;

// The id is passed as text even when it looks like a number, while myType is a number; the restart
// test relies on that difference.
Record reminderData(const char* id) { return {{"myType", 3}, {"id", id}, {"category", "Velmora"}, {"prev", "scene1"}}; }

class DesktopNotificationsTest : public ::testing::Test {
protected:
    testkit::ScratchDir dir;
    ManualWallClock clock{start, 0};
    testkit::ConsoleLines console;

    // Without a limit nothing is dropped, which is also how the Android profile behaves.
    std::unique_ptr<DesktopNotifications> open(std::optional<std::size_t> limit = std::nullopt) {
        return std::make_unique<DesktopNotifications>(dir.path / "notifications.db", clock, limit, console.console());
    }
};

TEST_F(DesktopNotificationsTest, PendingListSurvivesARestart) {
    auto first = open();
    ASSERT_TRUE(first->schedule(86400, "Chi ha fede", reminderData("17")));
    ASSERT_TRUE(first->schedule(3600, "Vivi", reminderData("1")));
    const auto cancelled = first->schedule(7200, "Sparisce", reminderData("2"));
    ASSERT_TRUE(cancelled);
    first->cancel(*cancelled);
    // Taken before the object goes, so that the list read back from the file can be compared with
    // it.
    const auto listed = first->all();
    first.reset();

    auto second = open();
    ASSERT_EQ(second->all(), listed);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].alert, "Vivi");  // soonest first
    EXPECT_EQ(listed[0].fireTime, start + 3600);
    // The data keeps each field's type: myType a number, id a text.
    EXPECT_EQ(numberField(listed[1].data, "myType"), 3.0);
    EXPECT_EQ(textField(listed[1].data, "id"), "17");
    EXPECT_EQ(numberField(listed[1].data, "id"), std::nullopt);

    second->cancelAll();
    second.reset();
    EXPECT_TRUE(open()->all().empty());
    EXPECT_TRUE(console.lines.empty());
}

// A text of any length written into the store by someone else is read back cut to the limit, in
// whole characters, with a line saying so; numbers and ordinary texts come back as they were.
TEST_F(DesktopNotificationsTest, TextsReadBackAreBoundedInWholeCharacters) {
    std::string huge;
    while (huge.size() < 30000) huge += "Città ";
    auto first = open();
    ASSERT_TRUE(first->schedule(60, huge, {{"myType", 3}, {"id", "5"}, {"category", huge}, {"prev", "scene1"}}));
    ASSERT_TRUE(first->schedule(120, "Vivi", reminderData("1")));
    first.reset();
    ASSERT_TRUE(console.lines.empty());

    const auto listed = open()->all();
    ASSERT_EQ(listed.size(), 2u);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < listed[0].alert.size(); ++i)
        if ((static_cast<unsigned char>(listed[0].alert[i]) & 0xC0) != 0x80) ++characters;
    EXPECT_EQ(characters, static_cast<std::size_t>(storedTextLimit));
    EXPECT_EQ(huge.compare(0, listed[0].alert.size(), listed[0].alert), 0);
    EXPECT_EQ(textField(listed[0].data, "category"), listed[0].alert);
    EXPECT_EQ(numberField(listed[0].data, "myType"), 3.0);
    EXPECT_EQ(textField(listed[0].data, "id"), "5");
    EXPECT_EQ(listed[1].alert, "Vivi");
    EXPECT_EQ(listed[1].data, reminderData("1"));
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_NE(console.lines[0].find("longer than 4096 characters"), std::string::npos) << console.lines[0];
}

// iOS keeps the 64 soonest, whatever order they were scheduled in; Android keeps all.
TEST_F(DesktopNotificationsTest, IosKeepsTheSixtyFourSoonest) {
    std::vector<std::int64_t> delays(70);
    std::iota(delays.begin(), delays.end(), 1);
    // Shuffled so that late entries are already in the list when sooner ones arrive; the fixed
    // seed keeps a failure repeatable.
    std::shuffle(delays.begin(), delays.end(), std::mt19937(7));

    auto ios = open(pendingLimitFor(*findDeviceProfile("iphone")));
    // Delays run from 60 to 4200 seconds. Keeping the 64 soonest leaves 60 to 3840 and drops the
    // six from 3900 on.
    for (const auto d : delays) ASSERT_TRUE(ios->schedule(d * 60, "q" + std::to_string(d), {}));
    const auto kept = ios->pending();
    ASSERT_EQ(kept.size(), 64u);
    EXPECT_EQ(kept.front().fireTime, start + 60);
    EXPECT_EQ(kept.back().fireTime, start + 64 * 60);
    ios.reset();
    EXPECT_EQ(open(iosPendingLimit)->all().size(), 64u);  // the dropped ones stay dropped

    // A second folder keeps this list apart from the entries already stored for iOS.
    testkit::ScratchDir otherDir;
    DesktopNotifications android(otherDir.path / "n.db", clock, pendingLimitFor(*findDeviceProfile("android-phone")),
                                 {});
    for (const auto d : delays) ASSERT_TRUE(android.schedule(d * 60, "q", {}));
    EXPECT_EQ(android.pending().size(), 70u);
    EXPECT_EQ(android.pendingLimit(), std::nullopt);
}

// Fired notifications are no longer pending: a run that tops up the list after some fired must
// not lose new ones to them.
TEST_F(DesktopNotificationsTest, FiredOnesDoNotCountAgainstTheLimit) {
    auto n = open(iosPendingLimit);
    for (int i = 1; i <= 64; ++i) ASSERT_TRUE(n->schedule(i * 100, "a", {}));
    // The entries at 100 to 1000 seconds are now due, the one at exactly 1000 included, which
    // leaves 54 pending. The ten scheduled next bring that back to 64 without pushing anything
    // out.
    clock.advanceSeconds(1000);  // ten have fired
    for (int i = 65; i <= 74; ++i) ASSERT_TRUE(n->schedule(i * 100, "b", {}));
    EXPECT_EQ(n->pending().size(), 64u);
    EXPECT_EQ(n->due().size(), 10u);
    // Due entries stay in the list until they are opened or cancelled: 64 pending and 10 due make
    // 74.
    EXPECT_EQ(n->all().size(), 74u);

    // One more pushes out the latest of the pending ones (fired at 1000 + 7400), not a fired one.
    ASSERT_TRUE(n->schedule(1050, "c", {}));
    EXPECT_EQ(n->pending().size(), 64u);
    EXPECT_EQ(n->pending().back().fireTime, start + 1000 + 7300);
    EXPECT_EQ(n->due().size(), 10u);
}

TEST(PendingLimit, TiesGoToTheEarlierScheduled) {
    std::vector<ScheduledNotification> list;
    for (NotificationId id = 1; id <= 4; ++id) list.push_back({id, 500, "", {}});
    // The arguments are the list, the current time and the limit, and the result is the ids to
    // drop. All four fire at 500, so the lower ids 1 and 2 stay.
    EXPECT_EQ(overPendingLimit(list, 0, 2), (std::vector<NotificationId>{3, 4}));
    EXPECT_TRUE(overPendingLimit(list, 0, std::nullopt).empty());
    // A fire time equal to the current time counts as fired, so nothing is pending and nothing is
    // over the limit.
    EXPECT_TRUE(overPendingLimit(list, 500, 2).empty());  // all fired
}

TEST_F(DesktopNotificationsTest, OpeningHandsTheDataBackOnce) {
    auto n = open();
    const auto later = n->schedule(7200, "Dopo", reminderData("9"));
    const auto sooner = n->schedule(60, "Prima", reminderData("4"));
    ASSERT_TRUE(later && sooner);

    // Opened before the app has set its handler (the window was quicker than the start): held,
    // not lost.
    ASSERT_TRUE(n->open(*sooner));
    std::vector<OpenedNotification> received;
    // Setting the handler delivers the held notification at once, so one entry is expected below
    // without another open.
    n->setOpenedHandler([&](const OpenedNotification& o) { received.push_back(o); });
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].alert, "Prima");
    EXPECT_EQ(received[0].applicationState, ApplicationState::Inactive);
    EXPECT_EQ(textField(received[0].data, "id"), "4");

    ASSERT_TRUE(n->open(*later, ApplicationState::Active));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].applicationState, ApplicationState::Active);
    EXPECT_FALSE(n->open(*later));  // already gone
    // Reopening from the file shows that the removals were stored and not just made in memory.
    n.reset();
    EXPECT_TRUE(open()->all().empty());
}

TEST_F(DesktopNotificationsTest, LaunchThroughANotification) {
    auto n = open();
    ASSERT_TRUE(n->schedule(600, "Seconda", reminderData("2")));
    ASSERT_TRUE(n->schedule(60, "Prima", reminderData("1")));
    bool handlerCalled = false;
    // Set before the launch is opened, so a delivery to it would be noticed.
    n->setOpenedHandler([&](const OpenedNotification&) { handlerCalled = true; });

    const auto number = parseNotificationNumber("next");
    ASSERT_EQ(number, 1u);
    // The number is a position counted from 1, soonest first, and not an id: "Prima" was scheduled
    // second but is number 1. The id needed for opening comes from the entry found.
    const auto target = n->find(*number);
    ASSERT_TRUE(target);
    ASSERT_TRUE(n->openAtLaunch(target->id));
    ASSERT_TRUE(n->launchNotification());
    EXPECT_EQ(n->launchNotification()->alert, "Prima");
    EXPECT_EQ(n->launchNotification()->applicationState, ApplicationState::Inactive);
    EXPECT_FALSE(handlerCalled);  // the app reads it from the launch, not twice
    EXPECT_EQ(n->all().size(), 1u);

    // 0 is refused because counting starts at 1, and "2x" because the whole text has to be a
    // number.
    for (const char* bad : {"0", "-1", "x", "2x", ""}) EXPECT_FALSE(parseNotificationNumber(bad)) << bad;
    EXPECT_EQ(parseNotificationNumber("12"), 12u);
}

}  // namespace
}  // namespace platform::desktop
