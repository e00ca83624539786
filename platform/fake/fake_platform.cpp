/*
 * Builds the whole set of fakes around one shared call log, deferred queue and clock, and hands
 * them out together as Services.
 */
#include "platform/fake/fake_platform.h"

namespace platform::fake {

// Members are built in declaration order, not in the order of this list; the log, queue and clock
// are declared first because fakes built after them keep references to them.
FakePlatform::FakePlatform(const DeviceProfile& profile, std::filesystem::path resourceDir)
    : m_clock(fakeClockStart, 0),
      m_preferences(m_log),
      m_files(m_log, std::move(resourceDir)),
      m_notifications(m_log, m_clock, pendingLimitFor(profile)),
      m_alerts(m_log),
      m_share(m_log),
      m_store(m_log, m_deferred),
      m_url(m_log),
      m_clipboard(m_log),
      m_gallery(m_log),
      m_permissions(m_log, m_deferred, profile),
      m_system(m_log, profile) {}

Services FakePlatform::services() {
    return {m_clock, m_preferences, m_files,   m_notifications, m_alerts, m_share,   m_store,
            m_url,   m_clipboard,   m_gallery, m_permissions,   m_system, m_deferred};
}

std::unique_ptr<FakePlatform> makeFakePlatform(const DeviceProfile& profile, std::filesystem::path resourceDir) {
    return std::make_unique<FakePlatform>(profile, std::move(resourceDir));
}

}  // namespace platform::fake
