/*
 * Follows a notification from its data to the quote on screen. The tests cover the ways in: an app
 * suspended on its home screen, a start caused by the notification, and a second one while the
 * viewer is open. Each path leads through the startup screen, so the tests wait out its delay
 * before they look at the viewer. One table test calls the parameter parsing directly, without
 * changing scenes.
 */
#include "app_harness.h"

#include "app/presentation.h"
#include "screens/showquote/showquote.h"

#include <fmt/format.h>

#include <string>

using app::testing::AppHarness;

namespace {

// The launch parameters a notification hands the viewer, as one line.
std::string describeParams(const app::SceneParams& p) {
    // A missing value prints as "-", which keeps it apart from an empty string or a zero.
    const auto opt = [](const auto& v) { return v ? fmt::format("{}", *v) : std::string("-"); };
    return fmt::format("id={} myType={} category={} prev={} cameFrom={}", opt(p.id), opt(p.myType), opt(p.category),
                       opt(p.prev), opt(p.cameFrom));
}

// The default state is the one in which a notification is followed; `Active` makes the app ignore
// it.
platform::OpenedNotification opened(platform::Record data,
                                    platform::ApplicationState state = platform::ApplicationState::Inactive) {
    return {"Una frase.", std::move(data), state};
}

// Looks the scene up by name among those the runtime has, and gives null if there is none or it
// has another type.
const screens::showquote::Showquote* viewer(AppHarness& h) {
    return dynamic_cast<const screens::showquote::Showquote*>(h.runtime().scenes().find("showquote"));
}

// The viewer's entry, as "id prev returnScene": the quote it opened on, the `prev` it keeps
// and where its back arrow leads.
std::string opening(AppHarness& h) {
    const auto* v = viewer(h);
    if (!v) return "no viewer";
    const auto& src = v->state().source.state();
    return std::to_string(src.currentId) + " " + src.currentParams.prev.value_or("-") + " " +
           v->state().returnScene.value_or("-");
}

TEST(NotificationOpen, LeadsThroughTheStartupScreenToTheViewerOnTheQuote) {
    AppHarness h;
    h.launch();
    // Covers the 3,000 ms wait and the 300 ms cross-fade, with 100 ms to spare.
    h.advance(3400);
    ASSERT_EQ(h.scene(), "scene1");
    h.suspend();
    h.ctx().os.notifications.schedule(10, "x", {});  // the service is there
    auto& fake = h.os().notifications();
    const auto id = fake.pending().front().id;
    fake.cancelAll();
    (void)id;
    h.resume();
    // The id comes as text and the type as a number. "search" differs from the expected "scene1"
    // on purpose, to show that `prev` is not taken from the data.
    h.app().entry().onNotification(
        opened({{"myType", 3}, {"id", "17"}, {"category", "Velmora"}, {"prev", "search"}}));
    h.runtime().flush();
    h.advance(20);
    EXPECT_EQ(h.scene(), "presentation");
    EXPECT_TRUE(h.ctx().app.lleguePorNotificacion);
    h.advance(3400);
    ASSERT_EQ(h.scene(), "showquote");
    ASSERT_TRUE(viewer(h));
    EXPECT_EQ(opening(h), "17 scene1 scene1") << "prev is scene1 whatever the data says";
    // The first launch counted 1. The home screen had removed the startup scene, so the
    // notification builds it anew and the count becomes 2.
    EXPECT_EQ(h.ctx().vars().getNumber("cantidadVecesAbierta"), 2) << "the startup scene was built again";
}

TEST(NotificationOpen, ParamsFromTheData) {
    AppHarness h;
    h.launch();
    // An unusable field drops out alone and the others stay: "cinque" loses the id but keeps type
    // 3. 1e300 is far beyond a 64-bit integer, and converting such a double is undefined in C++,
    // so the range has to be checked first. An expected `nullopt` means no parameters at all, so
    // no scene change.
    const struct {
        const char* what;
        platform::Record data;
        platform::ApplicationState state;
        std::optional<std::string> expected;
    } cases[] = {
        {"old type field", {{"type", 3}, {"id", "5"}, {"category", "Velmora"}}, platform::ApplicationState::Inactive,
         "id=5 myType=3 category=Velmora prev=scene1 cameFrom=notif"},
        {"foreground: ignored", {{"myType", 3}, {"id", "5"}}, platform::ApplicationState::Active, std::nullopt},
        {"id no number", {{"myType", 3}, {"id", "cinque"}}, platform::ApplicationState::Inactive,
         "id=- myType=3 category=- prev=scene1 cameFrom=notif"},
        {"no id", {{"myType", 3}}, platform::ApplicationState::Inactive,
         "id=- myType=3 category=- prev=scene1 cameFrom=notif"},
        {"numbers no integer holds", {{"myType", 1e300}, {"id", -1e300}}, platform::ApplicationState::Inactive,
         "id=- myType=- category=- prev=scene1 cameFrom=notif"},
        {"not whole", {{"type", 3.5}, {"id", 17.25}}, platform::ApplicationState::Inactive,
         "id=- myType=- category=- prev=scene1 cameFrom=notif"},
        {"numeric id", {{"myType", 3}, {"id", 17}}, platform::ApplicationState::Inactive,
         "id=17 myType=3 category=- prev=scene1 cameFrom=notif"},
    };
    for (const auto& c : cases) {
        const auto params = h.app().entry().paramsFor(opened(c.data, c.state));
        // `describeParams` needs a value, so the empty result is compared as `nullopt` instead.
        EXPECT_EQ(params ? std::optional<std::string>(describeParams(*params)) : std::nullopt, c.expected)
            << c.what;
    }
    EXPECT_FALSE(h.console().empty());
}

TEST(NotificationOpen, LaunchNotificationStartsTheAppOnItsQuote) {
    AppHarness h;
    // Set before `launch`, since the app must find it while starting. The fake platform exists
    // before any runtime does.
    h.os().notifications().setLaunchNotification(opened({{"myType", 3}, {"id", "42"}, {"category", "Velmora"}}));
    h.launch();
    h.advance(3400);
    ASSERT_EQ(h.scene(), "showquote");
    EXPECT_EQ(opening(h), "42 scene1 scene1");
    // The home screen was never built; the back key builds it and goes there.
    h.key("back");
    h.advance(400);
    EXPECT_EQ(h.scene(), "scene1");
}

}  // namespace

namespace {

TEST(NotificationOpen, ASecondNotificationShowsTheStartupScreenAgainWithItsSpinner) {
    AppHarness h;
    h.os().notifications().setLaunchNotification(opened({{"myType", 3}, {"id", "42"}, {"category", "Velmora"}}));
    h.launch();
    h.advance(3400);
    ASSERT_EQ(h.scene(), "showquote");
    // The home screen was never built, so the startup scene is still loaded and is shown again.
    h.app().entry().onNotification(opened({{"myType", 3}, {"id", "7"}, {"category", "Velmora"}}));
    // Long enough to be back on the startup screen, and well short of the 3,000 ms after which it
    // leads on.
    h.advance(100);
    ASSERT_EQ(h.scene(), "presentation");
    const auto* startup = dynamic_cast<const app::PresentationScene*>(h.runtime().scenes().current());
    ASSERT_TRUE(startup);
    EXPECT_TRUE(startup->isSpinning());
    h.advance(3400);
    // The viewer must have moved from quote 42 to quote 7, not merely come back into view.
    EXPECT_EQ(opening(h), "7 scene1 scene1");
}

}  // namespace
