#pragma once
// The search screen over the fake platform and the shipped quote database, entered from a
// stand-in home screen, with a stand-in viewer that records what it was opened with.

#include "screens/search/search.h"
#include "support/home_fixture.h"
#include "services/search_statements.h"

#include <string>
#include <vector>

namespace velmora::testing {

class SearchFixture : public UiFixture {
public:
    explicit SearchFixture(const platform::DeviceProfile& device = platform::deviceProfiles().front())
        : UiFixture(device, false) {
        auto& scenes = runtime().scenes();
        for (const char* name : {app::homeScene, app::viewerScene})
            scenes.registerScene(name, [this, n = std::string(name)] { return std::make_unique<RecordingScene>(n, arrivals); });
        screens::search::registerSearch(ctx());
        EXPECT_EQ(ctx().myModules.database.install(), services::CopyResult::Copied);
    }

    // From the home screen, with its 200 ms cross-fade, fully appeared.
    void enterSearch() {
        auto& scenes = runtime().scenes();
        if (scenes.currentName().empty()) {
            scenes.gotoScene(app::homeScene);
            runtime().flush();
        }
        scenes.gotoScene(app::searchScene, 200);
        runtime().flush();
        advance(300);
        arrivals.clear();
    }
    // Lets a 200 ms cross-fade run to its end.
    void flushTransition() { advance(300); }
    void goTo(const char* scene) {
        runtime().scenes().gotoScene(scene, 200);
        runtime().flush();
        advance(300);
    }

    screens::search::SearchScene& search() {
        return static_cast<screens::search::SearchScene&>(*runtime().scenes().find(app::searchScene));
    }
    const screens::search::SearchState& state() { return search().state(); }
    std::string dump(const std::string& key) {
        engine::ScreenDump d;
        search().dumpScreen(d);
        for (const auto& [k, v] : d.lines())
            if (k == key) return v;
        ADD_FAILURE() << "no dump key " << key;
        return {};
    }

    void tapNamed(const std::string& name) {
        auto o = engine::findVisibleByName(stage(), name);
        ASSERT_TRUE(o) << "nothing visible named " << name;
        tap(o->contentBounds().center());
    }

    // Types into the focused field as a keyboard would, one piece at a time.
    void type(const std::string& text) {
        runtime().postText(text);
        runtime().flush();
    }
    void submit() {
        runtime().postSubmit();
        runtime().flush();
    }
    void replaceText(const std::string& text) {
        tapNamed("field");
        while (!search().field()->text().empty()) {
            runtime().postDeleteBack();
            runtime().flush();
        }
        type(text);
        advance(20);
    }
    // Focus, type, submit, and let the 50 ms delay pass.
    void searchFor(const std::string& text) {
        replaceText(text);
        submit();
        advance(60);
    }
    // Scrolls the list so that an object of the list is on the screen.
    void scrollTo(const std::string& name) {
        auto o = engine::findByName(stage(), name);
        ASSERT_TRUE(o) << name;
        auto list = search().list();
        const double listTop = list->contentBounds().top;
        const double y = o->contentBounds().top - list->contentOffset() - listTop;
        list->setContentOffset(-(y - 100));
    }
    void back() {
        search().onBackListener();
        runtime().flush();
        advance(210);
    }
    int countOf(const std::string& text) {
        return services::countMatches(ctx().myModules, *services::buildSearchQuery(text).condition);
    }
    std::vector<std::int64_t> pageIds(const std::string& text, int page) {
        std::vector<std::int64_t> ids;
        const auto quotes = services::readMatchPage(ctx().myModules, *services::buildSearchQuery(text).condition, page);
        EXPECT_TRUE(quotes) << text;
        if (quotes)
            for (const auto& q : *quotes) ids.push_back(q.id);
        return ids;
    }
    std::vector<std::int64_t> shownIds() {
        std::vector<std::int64_t> ids;
        for (const auto& row : search().rows()->rows()) ids.push_back(row.id);
        return ids;
    }

    std::vector<Arrival> arrivals;
};

}  // namespace velmora::testing
