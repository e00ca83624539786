#pragma once
// The search screen on the 1080 x 1920 phone in the headless software renderer, over the fake
// platform and the shipped quote database, with stand-ins for the screens it leads to.

#include "bench/support/phone_app.h"
#include "app/app_context.h"
#include "engine/runtime.h"
#include "platform/fake/fake_platform.h"
#include "screens/search/search.h"

#include <memory>

namespace bench {

class StandIn final : public engine::Scene {};

struct SearchApp {
    platform::fake::FakePlatform os{*platform::findDeviceProfile("android-phone"), VELMORA_RESOURCE_DIR};
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<app::AppContext> ctx;

    SearchApp() {
        rt = benchsupport::phoneRuntime();
        ctx = benchsupport::phoneContext(*rt, os);
        ctx->myModules.database.install();
        for (const char* name : {app::homeScene, app::viewerScene})
            rt->scenes().registerScene(name, [] { return std::make_unique<StandIn>(); });
        screens::search::registerSearch(*ctx);
    }
    void enter() {
        rt->scenes().gotoScene(app::searchScene);
        rt->flush();
        rt->advance(100);
        rt->renderer().drawFrame(rt->stage());
    }
    screens::search::SearchScene& scene() {
        return static_cast<screens::search::SearchScene&>(*rt->scenes().find(app::searchScene));
    }
};

}  // namespace bench
