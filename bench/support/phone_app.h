#pragma once
// What the app's benchmarks share: the phone they run on (an Android phone on the Google store,
// 1080 x 1920, headless) and the figures they report besides Google Benchmark's own.

#include "app/app_context.h"
#include "engine/runtime.h"
#include "platform/device_profile.h"
#include "platform/fake/fake_platform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace benchsupport {

inline std::unique_ptr<engine::Runtime> phoneRuntime() {
    engine::RuntimeOptions o;
    o.device = *platform::findDeviceProfile("android-phone");
    o.resourceDir = VELMORA_RESOURCE_DIR;
    return engine::Runtime::create(o);
}

// The app's context on that phone, with the status bar in every app bar as on a device.
inline std::unique_ptr<app::AppContext> phoneContext(engine::Runtime& rt, platform::fake::FakePlatform& os) {
    auto ctx = std::make_unique<app::AppContext>(rt, os.services(), platform::Console{});
    ctx->app.platform = "android";
    ctx->app.targetAppStore = "google";
    ctx->myModules.includeStatusBar = true;
    return ctx;
}

inline double p95(const std::vector<double>& values) {
    std::vector<double> s = values;
    std::sort(s.begin(), s.end());
    return s[std::min(s.size() - 1, static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(s.size()))) - 1)];
}

inline double maximum(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

}  // namespace benchsupport
