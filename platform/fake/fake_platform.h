#pragma once
// The fake set of OS services for tests: in memory (files in a scratch folder), every call
// recorded in one log in the order made, every answer settable. Its clock stands still at
// 2026-01-01 00:00:00 UTC, in UTC, until the test moves it.

#include <filesystem>
#include <memory>

#include "platform/deferred.h"
#include "platform/device_profile.h"
#include "platform/fake/call_log.h"
#include "platform/fake/fake_alerts.h"
#include "platform/fake/fake_clipboard.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_gallery.h"
#include "platform/fake/fake_notifications.h"
#include "platform/fake/fake_permissions.h"
#include "platform/fake/fake_preferences.h"
#include "platform/fake/fake_share.h"
#include "platform/fake/fake_store.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/fake_url.h"
#include "platform/services.h"
#include "platform/wall_clock.h"

namespace platform::fake {

inline constexpr std::int64_t fakeClockStart = 1767225600;  // 2026-01-01 00:00:00 UTC

class FakePlatform {
public:
    explicit FakePlatform(const DeviceProfile& profile = deviceProfiles().front(),
                          std::filesystem::path resourceDir = {});
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    Services services();
    // Delivers the OS's later answers, as the run loop does once a frame.
    std::size_t deliverDeferred() { return m_deferred.deliver(); }

    CallLog& calls() { return m_log; }
    ManualWallClock& clock() { return m_clock; }
    FakePreferences& preferences() { return m_preferences; }
    FakeFiles& files() { return m_files; }
    FakeNotifications& notifications() { return m_notifications; }
    FakeAlerts& alerts() { return m_alerts; }
    FakeShare& share() { return m_share; }
    FakeStore& store() { return m_store; }
    FakeUrl& url() { return m_url; }
    FakeClipboard& clipboard() { return m_clipboard; }
    FakeGallery& gallery() { return m_gallery; }
    FakePermissions& permissions() { return m_permissions; }
    FakeSystem& system() { return m_system; }
    Deferred& deferred() { return m_deferred; }

private:
    CallLog m_log;
    Deferred m_deferred;
    ManualWallClock m_clock;
    FakePreferences m_preferences;
    FakeFiles m_files;
    FakeNotifications m_notifications;
    FakeAlerts m_alerts;
    FakeShare m_share;
    FakeStore m_store;
    FakeUrl m_url;
    FakeClipboard m_clipboard;
    FakeGallery m_gallery;
    FakePermissions m_permissions;
    FakeSystem m_system;
};

std::unique_ptr<FakePlatform> makeFakePlatform(const DeviceProfile& profile = deviceProfiles().front(),
                                               std::filesystem::path resourceDir = {});

}  // namespace platform::fake
