// The rate prompt in its home and viewer forms, and the home menu's rate action, across builds,
// run counters, system versions, earlier answers and a review that does or does not get ready.
#include "services/rate_prompt.h"
#include "support/ui_fixture.h"

#include "platform/fake/fake_store.h"

#include <gmock/gmock.h>

namespace velmora::testing {
namespace {

using platform::fake::ReviewReadiness;
using services::RateForm;

constexpr std::int64_t kNow = platform::fake::fakeClockStart;
constexpr std::int64_t kDay = 86400;
// The rate variable is text. A requested review stores the time in it, while a vote on a store
// page stores the app version.
const std::string kNowText = std::to_string(kNow);

// One row of the prompt table: the build and device, the answer given, then what must follow.
// homeCase() fills the fields by position, so a field that is added or moved has to be changed
// there as well.
struct RateCase {
    const char* name;
    RateForm form;
    const char* platform;
    const char* store;
    int runs;
    const char* systemVersion;
    std::string rateBefore;
    ReviewReadiness readiness;
    int answer;  // the alert button pressed: 0 none, 1 "No grazie", 2 "Vota adesso!"
    bool canShowRatingPage;
    bool appPageOpens;
    // Expected.
    bool returnsFalse;
    bool alert;
    bool review;
    int ratingPages;  // asked to show
    int appPages;     // asked to open
    std::string rateAfter;
    bool flagAfter;
};

// A second run on a Google build with nothing answered yet. Its expectations say that nothing
// happens, so each case sets the inputs it changes and every effect it expects; a forgotten effect
// makes the case fail.
RateCase homeCase(const char* name) {
    RateCase c{name, RateForm::Home, "android", "google", 2, "13", "0", ReviewReadiness::Ready, 0, true, true,
               false, false, false, 0, 0, "0", false};
    return c;
}

std::vector<RateCase> cases() {
    std::vector<RateCase> v;
    auto add = [&v](RateCase c) { v.push_back(c); };
    RateCase c = homeCase("home_first_run_asks_nothing");
    c.runs = 1, c.returnsFalse = true;
    add(c);
    c = homeCase("home_second_run_no_thanks_keeps_rate");
    // A refusal leaves rate at "0", so a later launch may ask again. The flag is still set, which
    // stops further prompts in the current run.
    c.answer = 1, c.alert = true, c.flagAfter = true;
    add(c);
    c = homeCase("home_vote_now_shows_the_rating_page");
    c.answer = 2, c.alert = true, c.ratingPages = 1, c.rateAfter = "2.3.1", c.flagAfter = true;
    add(c);
    c = homeCase("home_vote_now_without_a_rating_page_keeps_rate");
    // The home form first asks whether a rating page can be shown. If not, no page is requested
    // and rate stays "0".
    c.answer = 2, c.canShowRatingPage = false, c.alert = true, c.flagAfter = true;
    add(c);
    c = homeCase("home_vote_now_on_amazon_opens_its_page");
    c.store = "amazon", c.answer = 2, c.alert = true, c.appPages = 1, c.rateAfter = "2.3.1", c.flagAfter = true;
    add(c);
    c = homeCase("home_vote_now_on_amazon_page_fails_keeps_rate");
    // The request to open the page is counted although it fails, but the home form stores the
    // version only after the page has opened.
    c.store = "amazon", c.answer = 2, c.appPageOpens = false, c.alert = true, c.appPages = 1, c.flagAfter = true;
    add(c);
    c = homeCase("home_apple_ios_second_run_is_too_early");
    c.platform = "ios", c.store = "apple", c.systemVersion = "17.2", c.returnsFalse = true;
    add(c);
    c = homeCase("home_apple_ios_third_run_requests_a_review");
    // On iOS the home form needs three runs, one more than elsewhere. The system's review takes
    // the place of the alert, and the time of the request is stored.
    c.platform = "ios", c.store = "apple", c.runs = 3, c.systemVersion = "17.2", c.review = true, c.rateAfter = kNowText,
    c.flagAfter = true;
    add(c);
    c = homeCase("home_apple_old_system_does_nothing");
    // "9.3.5" is cut to "9.3.", which reads as 0 and so is below 10.3. This differs from being too
    // early: the result is empty rather than false, and the flag stays clear.
    c.platform = "ios", c.store = "apple", c.runs = 3, c.systemVersion = "9.3.5";
    add(c);
    c = homeCase("home_apple_system_10_3_is_enough");
    c.platform = "ios", c.store = "apple", c.runs = 3, c.systemVersion = "10.3.1", c.review = true,
    c.rateAfter = kNowText, c.flagAfter = true;
    add(c);
    c = homeCase("home_apple_review_never_ready_keeps_rate");
    // The flag is set when the review is requested, but the time is stored only once it is ready,
    // which does not happen here.
    c.platform = "ios", c.store = "apple", c.runs = 3, c.systemVersion = "17.2", c.readiness = ReviewReadiness::Never,
    c.flagAfter = true;
    add(c);
    c = homeCase("home_apple_build_off_ios_needs_two_runs");
    c.store = "apple", c.runs = 2, c.review = true, c.rateAfter = kNowText, c.flagAfter = true;
    add(c);

    RateCase w = homeCase("viewer_apple_second_run_with_rate_0");
    // The viewer form differs in three ways: two runs are enough on iOS, system 9.0 does not stop
    // it, and the time is stored even though the review never gets ready.
    w.form = RateForm::Viewer, w.platform = "ios", w.store = "apple", w.systemVersion = "9.0",
    w.readiness = ReviewReadiness::Never, w.rateAfter = kNowText, w.flagAfter = true;
    add(w);
    w = homeCase("viewer_apple_asked_100_days_ago");
    // A stored time is compared with the clock: after 100 days it is too soon to ask again, while
    // the next case shows that 120 days are enough. The assignments run left to right, so
    // rateAfter copies the new rateBefore.
    w.form = RateForm::Viewer, w.platform = "ios", w.store = "apple", w.rateBefore = std::to_string(kNow - 100 * kDay),
    w.rateAfter = w.rateBefore, w.returnsFalse = true;
    add(w);
    w = homeCase("viewer_apple_asked_120_days_ago");
    w.form = RateForm::Viewer, w.platform = "ios", w.store = "apple", w.rateBefore = std::to_string(kNow - 120 * kDay),
    w.review = true, w.rateAfter = kNowText, w.flagAfter = true;
    add(w);
    w = homeCase("viewer_apple_first_run");
    w.form = RateForm::Viewer, w.platform = "ios", w.store = "apple", w.runs = 1, w.returnsFalse = true;
    add(w);
    w = homeCase("viewer_vote_now_sets_rate_and_shows_the_page_unasked");
    // Unlike the home form, the viewer stores the version before it shows the page and does not
    // ask whether one can be shown, so the call is made even here.
    w.form = RateForm::Viewer, w.answer = 2, w.canShowRatingPage = false, w.alert = true, w.ratingPages = 1,
    w.rateAfter = "2.3.1", w.flagAfter = true;
    add(w);
    w = homeCase("viewer_vote_now_on_amazon_sets_rate_first");
    w.form = RateForm::Viewer, w.store = "amazon", w.answer = 2, w.appPageOpens = false, w.alert = true, w.appPages = 1,
    w.rateAfter = "2.3.1", w.flagAfter = true;
    add(w);
    return v;
}

class RatePrompt : public ::testing::TestWithParam<RateCase> {};

// Sets up the build, the device and the saved variables first, since the prompt decides from them
// when it is called. The alert is read before the button is pressed, and the effects on the store
// and on rate are checked last.
TEST_P(RatePrompt, Case) {
    const RateCase c = GetParam();
    UiFixture f;
    f.setBuild(c.platform, c.store);
    f.os().system().setSystemVersion(c.systemVersion);
    f.os().system().setAppVersion("2.3.1");
    f.os().store().setReviewReadiness(c.readiness);
    f.os().store().setCanShowRatingPage(c.canShowRatingPage);
    f.os().store().setAppPageOpens(c.appPageOpens);
    f.ctx().vars().set(app::varCantidadVecesAbierta, static_cast<std::int64_t>(c.runs));
    f.ctx().vars().set(app::varRate, c.rateBefore);

    const auto result = services::checkToShowRateWindow(f.ctx(), c.form);
    f.advance(50);  // the review's "ready", if it comes
    if (c.returnsFalse)
        EXPECT_EQ(result, std::optional<bool>(false));
    else
        EXPECT_EQ(result, std::nullopt);

    const auto* alert = f.os().alerts().shown();
    EXPECT_EQ(alert != nullptr, c.alert);
    if (alert) {
        EXPECT_EQ(alert->title, "Ti piace questa app?");
        EXPECT_EQ(alert->message, "Sarebbe molto utile se potessi valutare la nostra app.");
        EXPECT_THAT(alert->buttons, ::testing::ElementsAre("No grazie", "Vota adesso!"));
        if (c.answer) f.os().alerts().press(c.answer);
    }
    EXPECT_EQ(f.os().store().reviewsShown(), c.review ? 1 : 0);
    // Counts requests rather than pages shown, so a request that fails or cannot be met is
    // included.
    EXPECT_EQ(f.os().calls().count("store", "showRatingPage"), static_cast<std::size_t>(c.ratingPages));
    EXPECT_EQ(f.os().calls().count("store", "openAppPage"), static_cast<std::size_t>(c.appPages));
    for (const auto& page : f.os().store().appPagesOpened()) EXPECT_THAT(page, ::testing::HasSubstr("/gp/product/"));
    EXPECT_EQ(f.ctx().vars().getString(app::varRate), c.rateAfter);
    EXPECT_EQ(services::isRateWindowShowed(f.ctx()), c.flagAfter);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RatePrompt, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<RateCase>& p) { return std::string(p.param.name); });

// No button is pressed, so rate is still "0" and the counter still allows a prompt. It is the flag
// set by the first call that makes the next two return false, in either form.
TEST(RatePrompt, AtMostOnePromptARunWhicheverScreenAsks) {
    UiFixture f;
    f.ctx().vars().set(app::varCantidadVecesAbierta, std::int64_t{2});
    EXPECT_EQ(services::checkToShowRateWindow(f.ctx()), std::nullopt);
    EXPECT_EQ(services::checkToShowRateWindow(f.ctx()), std::optional<bool>(false));
    EXPECT_EQ(services::checkToShowRateWindow(f.ctx(), RateForm::Viewer), std::optional<bool>(false));
    EXPECT_EQ(f.os().alerts().history().size(), 1u);
}

TEST(RatePrompt, VoteNowWithoutAnAppVersionStoresTheDefaultOne) {
    UiFixture f;
    f.os().system().setAppVersion("");
    f.ctx().vars().set(app::varCantidadVecesAbierta, std::int64_t{5});
    services::checkToShowRateWindow(f.ctx());
    f.os().alerts().press(2);
    EXPECT_EQ(f.ctx().vars().getString(app::varRate), "1.0.0");
}

// Cutting at four characters keeps major and minor for two-digit systems: "17.2.1" becomes 17.2.
// "9.3.5" leaves "9.3.", which is no number and gives 0, as do empty text and words. The result
// still sorts below 10.3, the limit the prompt compares with.
TEST(SystemVersionNumber, ReadsTheFirstFourCharacters) {
    EXPECT_DOUBLE_EQ(services::systemVersionNumber("17.2.1"), 17.2);
    EXPECT_DOUBLE_EQ(services::systemVersionNumber("10.3"), 10.3);
    EXPECT_DOUBLE_EQ(services::systemVersionNumber("13"), 13);
    EXPECT_DOUBLE_EQ(services::systemVersionNumber("9.3.5"), 0);
    EXPECT_DOUBLE_EQ(services::systemVersionNumber(""), 0);
    EXPECT_DOUBLE_EQ(services::systemVersionNumber("beta"), 0);
}

struct RateActionCase {
    const char* name;
    const char* platform;
    const char* store;
    const char* systemVersion;
    bool canShowRatingPage;
    bool appPageOpens;
    std::string rateAfter;
    bool review;
    int ratingPages;
    bool flagAfter;
};

class RateAction : public ::testing::TestWithParam<RateActionCase> {};

// The menu action goes straight to the store: there is no alert, and no run counter is set up.
// Only the Apple review sets the flag, so a vote through a store page leaves it clear. The short
// advance lets the review get ready before its effects are checked.
TEST_P(RateAction, FromTheHomeMenu) {
    const RateActionCase c = GetParam();
    UiFixture f;
    f.setBuild(c.platform, c.store);
    f.os().system().setSystemVersion(c.systemVersion);
    f.os().system().setAppVersion("2.3.1");
    f.os().store().setCanShowRatingPage(c.canShowRatingPage);
    f.os().store().setAppPageOpens(c.appPageOpens);
    f.ctx().vars().set(app::varRate, std::string("0"));
    services::rateApp(f.ctx());
    f.advance(50);
    EXPECT_EQ(f.ctx().vars().getString(app::varRate), c.rateAfter);
    EXPECT_EQ(f.os().store().reviewsShown(), c.review ? 1 : 0);
    EXPECT_EQ(f.os().store().ratingPagesShown().size(), static_cast<std::size_t>(c.ratingPages));
    EXPECT_EQ(services::isRateWindowShowed(f.ctx()), c.flagAfter);
    for (const auto& page : f.os().store().ratingPagesShown())
        EXPECT_THAT(page.supportedAndroidStores, ::testing::ElementsAre("google", "amazon"));
}

// In the Google and Amazon pairs a single switch differs, and rate moves from "0" to the version
// only when the page could be shown or opened.
INSTANTIATE_TEST_SUITE_P(
    Builds, RateAction,
    ::testing::Values(RateActionCase{"google_shows_the_rating_page", "android", "google", "13", true, true, "2.3.1", false, 1, false},
                      RateActionCase{"google_without_a_rating_page", "android", "google", "13", false, true, "0", false, 0, false},
                      RateActionCase{"amazon_page_opens", "android", "amazon", "9", true, true, "2.3.1", false, 0, false},
                      RateActionCase{"amazon_page_fails", "android", "amazon", "9", true, false, "0", false, 0, false},
                      RateActionCase{"apple_requests_the_review", "ios", "apple", "17.2", true, true, kNowText, true, 0, true},
                      RateActionCase{"apple_before_10_3_does_nothing", "ios", "apple", "10.2", true, true, "0", false, 0, false}),
    [](const ::testing::TestParamInfo<RateActionCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velmora::testing
