/*
 * Checks the fake platform that stands in for a phone in app tests: its services write to one
 * shared call log, and its answers come late, as on a device. Tests call a service, then move
 * things on by hand with deliverDeferred() or answerAll(), and look at what the callbacks
 * received. The device profile decides limits such as the number of pending notifications.
 */
#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace platform::fake {
namespace {

TEST(FakePlatform, RecordsCallsInOrderAcrossServices) {
    FakePlatform fake;
    Services s = fake.services();
    // The keys are given in one order and logged in another: records print sorted by key, so the
    // expected lines do not depend on how the app wrote them.
    s.preferences.write("app", {{"notifTime", 0}, {"contadorDeInterstitials", 0}});
    s.system.setStatusBar(StatusBarMode::Hidden);
    s.share.canShow(ShareMode::Social);
    s.notifications.schedule(86400, "Frase", {{"myType", 3}, {"id", "17"}});
    s.alerts.show({"Ti piace questa app?", "", {"No grazie", "Vota adesso!"}}, {});
    s.permissions.request(postNotificationsPermission, PermissionUrgency::Low);
    EXPECT_EQ(fake.calls().lines(), (std::vector<std::string>{
                                        "preferences.write app {contadorDeInterstitials=0, notifTime=0}",
                                        "system.setStatusBar hidden",
                                        "share.canShow social",
                                        "notifications.schedule 86400 \"Frase\" {id=\"17\", myType=3}",
                                        "alerts.show \"Ti piace questa app?\" \"\" [No grazie] [Vota adesso!]",
                                        "permissions.request android.permission.POST_NOTIFICATIONS Low",
                                    }));
}

// A phone never answers inside the call that asked. App code that only works when the answer
// comes at once must fail here, as it would on a device.
TEST(FakePlatform, AnswersArriveOnlyAtDelivery) {
    FakePlatform fake(*findDeviceProfile("android-phone"));
    auto& permissions = fake.permissions();
    permissions.setRequestAnswer(postNotificationsPermission, true);
    std::optional<bool> granted;
    permissions.request(postNotificationsPermission, PermissionUrgency::Low, [&](bool g) { granted = g; });
    EXPECT_FALSE(granted);
    // The state changes at once and only the callback waits. Code that asks isGranted() right
    // after a request can therefore see the answer before its handler runs.
    EXPECT_TRUE(permissions.isGranted(postNotificationsPermission));
    fake.deliverDeferred();
    EXPECT_EQ(granted, true);

    int ready = 0;
    fake.store().prepareReview([&] { ++ready; });
    EXPECT_EQ(ready, 0);
    fake.deliverDeferred();
    EXPECT_EQ(ready, 1);

    fake.store().setReviewReadiness(ReviewReadiness::Never);
    fake.store().prepareReview([&] { ++ready; });
    // With readiness set to Never, no number of frames helps. The callback stays held until
    // makeReviewReady(), and even then it runs at the next delivery.
    for (int frame = 0; frame < 5; ++frame) fake.deliverDeferred();
    EXPECT_EQ(ready, 1);
    fake.store().makeReviewReady();
    fake.deliverDeferred();
    EXPECT_EQ(ready, 2);
}

TEST(FakePlatform, NotificationsDropWhatTheProfileDrops) {
    FakePlatform ios(*findDeviceProfile("iphone"));
    auto& n = ios.notifications();
    EXPECT_EQ(n.pendingLimit(), iosPendingLimit);
    // Scheduled from the latest to the earliest, so each new one past the limit pushes out a later
    // one. Of 70, the 64 earliest stay and the 6 from minutes 65 to 70 go, which leaves 64 * 60 =
    // 3840 seconds as the last fire time.
    for (int i = 70; i >= 1; --i) ASSERT_TRUE(n.schedule(i * 60, "q", {}));
    EXPECT_EQ(n.pending().size(), 64u);
    EXPECT_EQ(n.dropped().size(), 6u);
    EXPECT_EQ(n.pending().back().fireTime, fakeClockStart + 64 * 60);

    n.setPendingLimit(std::nullopt);
    ASSERT_TRUE(n.schedule(99999, "q", {}));
    // Lifting the limit lets one more in, 64 + 1 = 65, and does not bring back the six dropped.
    EXPECT_EQ(n.pending().size(), 65u);
}

TEST(FakePlatform, PresetAnswersWorkThroughTheQueue) {
    FakePlatform fake;
    std::vector<int> answers;
    auto& alerts = fake.alerts();
    alerts.show({"A", "", {"OK"}}, [&](int b) {
        answers.push_back(b);
        // Shown from inside A's handler while B is already waiting, so C goes behind B. With
        // button 1 preset, the answers come as A = 1, B = 20 + 1, C = 10 + 1.
        alerts.show({"C", "", {"OK", "Annulla"}}, [&](int c) { answers.push_back(10 + c); });
    });
    alerts.show({"B", "", {"Sì", "No"}}, [&](int b) { answers.push_back(20 + b); });
    alerts.setAnswer(1);
    // The count includes C, which did not exist when the call began: the queue is worked until it
    // is empty.
    EXPECT_EQ(alerts.answerAll(), 3u);
    EXPECT_EQ(answers, (std::vector<int>{1, 21, 11}));
    EXPECT_EQ(alerts.history().size(), 3u);
}

TEST(FakePlatform, ScratchFilesGoAwayAndResourcesStay) {
    // Declared outside the block so that the path can still be checked after the fake is
    // destroyed.
    std::filesystem::path root;
    const auto resources = makeScratchFolder("velmora-res");
    {
        FakePlatform fake(deviceProfiles().front(), resources);
        root = fake.files().root();
        ASSERT_TRUE(fake.files().write("share_velmora.jpeg", Directory::Temporary, "x"));
        EXPECT_EQ(fake.files().directory(Directory::Resource), resources);
    }
    EXPECT_FALSE(std::filesystem::exists(root));
    EXPECT_TRUE(std::filesystem::exists(resources));
    // The resource folder was passed in by the test, so the fake leaves it alone and the test
    // removes it.
    std::filesystem::remove_all(resources);
}

}  // namespace
}  // namespace platform::fake
