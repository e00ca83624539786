#pragma once
// A headless runtime with one current scene to put controls and texts into, for the
// accessibility tree and the keyboard focus.

#include "engine/a11y/access_tree.h"
#include "engine/press_control.h"
#include "engine/runtime.h"
#include "engine/shapes.h"
#include "engine/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class PlainScene final : public Scene {};

class A11yFixture : public ::testing::Test {
protected:
    A11yFixture() {
        RuntimeOptions options;
        options.device = *platform::findDeviceProfile("tablet");  // 768 x 1024, no status bar
        options.resourceDir = VELMORA_TEST_RESOURCE_DIR;
        rt = Runtime::create(options);
        rt->scenes().registerScene("plain", [] { return std::make_unique<PlainScene>(); });
        rt->scenes().gotoScene("plain");
        rt->flush();
    }
    ~A11yFixture() override {
        rt->tweens().clear();
        rt->timers().cancelAll();
        rt->scenes().destroyAll();
    }

    Group& screen() { return rt->scenes().current()->view(); }

    // A 100 x 60 control at (x, y) with a role and a label; a release counts in `pressed`.
    std::shared_ptr<Rect> control(Group& parent, const std::string& label, double x, double y,
                                  AccessRole role = AccessRole::Button) {
        auto r = parent.add<Rect>(100, 60);
        r->setPosition(x, y);
        r->access().role = role;
        r->access().label = label;
        PressOptions press;
        press.onRelease = [this, label](PressControl&) { pressed.push_back(label); };
        PressControl::attach(*r, std::move(press));
        return r;
    }
    std::shared_ptr<Text> text(Group& parent, const std::string& s, double x, double y) {
        auto t = parent.add<Text>(rt->fontLibrary(), TextOptions(s, "Roboto-Regular.ttf", 20));
        t->setPosition(x, y);
        return t;
    }

    AccessTree tree() { return rt->accessibility().tree(); }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& n : tree().nodes) out.push_back(std::string(accessRoleName(n.role)) + " " + n.label);
        return out;
    }
    void key(const std::string& name) {
        rt->postKey({name, KeyPhase::Down});
        rt->postKey({name, KeyPhase::Up});
        rt->flush();
    }

    std::unique_ptr<Runtime> rt;
    std::vector<std::string> pressed;
};

}  // namespace engine::testing
