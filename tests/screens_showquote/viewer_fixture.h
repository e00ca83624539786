#pragma once
// The viewer over the fake platform with the shipped quote database installed, entered from
// stand-ins of the screens that open it (which record what they were opened with).

#include "screens/showquote/showquote.h"
#include "support/home_fixture.h"
#include "services/text_helpers.h"

#include <string>

namespace velmora::testing {

class ViewerFixture : public UiFixture {
public:
    explicit ViewerFixture(const platform::DeviceProfile& device = platform::deviceProfiles().front())
        : UiFixture(device, false) {
        auto& scenes = runtime().scenes();
        for (const char* name : {app::presentationScene, app::homeScene, app::searchScene, app::reminderScene})
            scenes.registerScene(name, [this, n = std::string(name)] { return std::make_unique<RecordingScene>(n, arrivals); });
        screens::showquote::registerShowquote(ctx());
        ctx().myModules.baseQuoteSize = services::MyModules::quoteSizeFor(area().actualWidth);
        ctx().myModules.database.install();
        ctx().vars().set(app::varCantidadVecesAbierta, std::int64_t{1});
    }

    // From `from` (a stand-in) into the viewer with `params`, fully appeared and armed.
    void open(const char* from, services::SceneParams params) {
        auto& scenes = runtime().scenes();
        if (scenes.currentName() != from) {
            scenes.gotoScene(from);
            runtime().flush();
        }
        scenes.gotoScene(app::viewerScene, 0, params);
        runtime().flush();
        advance(200);
    }
    void openCategory(int myType, const std::string& category) {
        services::SceneParams p;
        p.myType = myType;
        p.category = category;
        p.prev = app::homeScene;
        open(app::homeScene, p);
    }

    screens::showquote::Showquote& viewer() {
        // The cast is unchecked and the lookup is dereferenced at once, so the scene must exist
        // under this name.
        return static_cast<screens::showquote::Showquote&>(*runtime().scenes().find(app::viewerScene));
    }
    const screens::showquote::SourceState& source() { return viewer().state().source.state(); }
    screens::showquote::QuoteCard& card() { return *viewer().state().card; }
    std::string quoteText() { return card().quote().text(); }

    void sql(const std::string& statement) { ASSERT_EQ(ctx().myModules.database.exec(statement), 0) << statement; }
    // Marks quotes as favourites, by id.
    void favourite(std::initializer_list<int> ids) {
        for (int id : ids) sql("UPDATE tabla SET favourites = 2 WHERE id = " + std::to_string(id));
    }
    std::string phraseOf(std::int64_t id) {
        auto q = ctx().myModules.database.quoteById(id);
        EXPECT_TRUE(q) << id;
        // An unknown id fails the test but still returns, with an empty string, instead of reading
        // a missing quote.
        return q ? services::trim(q->phrase) : std::string();
    }
    // Counts console lines that start with one of two messages, not the statements themselves, so
    // it depends on the viewer's wording.
    int statementsRun() {
        int n = 0;
        for (const auto& line : console())
            if (line.rfind("showquote: favourites read", 0) == 0 || line.rfind("showquote: count failed", 0) == 0) ++n;
        return n;
    }

    std::vector<Arrival> arrivals;
};

}  // namespace velmora::testing
