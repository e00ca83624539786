// Sharing the app and a quote: the messages, links and modes of each platform, the picture's
// file and media type, and the alert when the platform cannot share.
#include "services/sharing.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

namespace velmora::testing {
namespace {

using platform::ShareMode;

// Expects exactly one shared item. When there is none, the failure is recorded and an empty static
// item is returned, so the caller still holds a valid reference. Otherwise the reference points
// into the fixture's own record and must not outlive it.
const platform::fake::SharedItem& onlyShared(UiFixture& f) {
    static const platform::fake::SharedItem none;
    const auto& shown = f.os().share().shown();
    EXPECT_EQ(shown.size(), 1u);
    return shown.empty() ? none : shown.back();
}

// The separator goes with the author: an empty author leaves the quote bare even when it is to be
// shown.
TEST(SharedQuoteText, JoinsTheAuthorOnlyWhenShown) {
    EXPECT_EQ(services::sharedQuoteText("Osa.", "Orazio", true), "Osa.~Orazio");
    EXPECT_EQ(services::sharedQuoteText("Osa.", "Orazio", false), "Osa.");
    EXPECT_EQ(services::sharedQuoteText("Osa.", "", true), "Osa.");
}

// A text share has no attachment, so textInstead, the replacement for a picture that cannot go,
// stays empty too.
TEST(ShareTheQuote, TextBySocialCarriesQuoteAndAuthor) {
    UiFixture f;
    services::shareTheQuote(f.ctx(), services::ShareKind::Text, "", "social", "Chi osa vince.", "Anonimo", true);
    const auto& item = onlyShared(f);
    EXPECT_EQ(item.mode, ShareMode::Social);
    EXPECT_EQ(item.request.message, "Chi osa vince.~Anonimo");
    EXPECT_TRUE(item.request.attachment.empty());
    EXPECT_TRUE(item.request.textInstead.empty());
}

// The caller passes a bare file name, and the service joins it to the temporary folder. Quote and
// author are passed as well but must not reach the mail, whose body, subject and recipient stay
// empty.
TEST(ShareTheQuote, APictureByMailIsTheJpegInTheTemporaryFolderWithAnEmptyBody) {
    UiFixture f;
    const std::string name = std::string(services::fileName) + std::string(services::extension);
    EXPECT_EQ(name, "share_velmora.jpeg");
    services::shareTheQuote(f.ctx(), services::ShareKind::Picture, name, "mail", "Chi osa vince.", "Anonimo", true);
    const auto& item = onlyShared(f);
    EXPECT_EQ(item.mode, ShareMode::Mail);
    EXPECT_EQ(item.request.attachment, f.os().files().directory(platform::Directory::Temporary) / name);
    EXPECT_EQ(item.request.mediaType, "image/jpeg");
    EXPECT_EQ(item.request.body, "");
    EXPECT_EQ(item.request.subject, "");
    EXPECT_EQ(item.request.recipient, "");
}

// The message advertises the app, so the quote travels in textInstead; with the author switched
// off that is "Q" and not "Q~A". An empty package name leaves nothing after id= in the link.
TEST(ShareTheQuote, APictureBySocialLinksToThePlayPageOnEveryPlatform) {
    UiFixture f(profile("iphone"));
    f.os().system().setPackageName("");
    services::shareTheQuote(f.ctx(), services::ShareKind::Picture, "share_velmora.jpeg", "social", "Q", "A", false);
    const auto& item = onlyShared(f);
    EXPECT_EQ(item.request.message, "Condividi frasi potenti con questa fantastica app.");
    EXPECT_THAT(item.request.links, ::testing::ElementsAre("https://play.google.com/store/apps/details?id="));
    EXPECT_EQ(item.request.attachment.filename(), "share_velmora.jpeg");
    EXPECT_EQ(item.request.textInstead, "Q") << "the quote, where the picture cannot go";
}

// The kind says picture and a name is given, yet the sms carries no attachment. The text goes into
// the body, where a social share uses message.
TEST(ShareTheQuote, SmsSendsTheTextForEitherKind) {
    UiFixture f;
    services::shareTheQuote(f.ctx(), services::ShareKind::Picture, "share_velmora.jpeg", "sms", "Q", "A", true);
    EXPECT_EQ(onlyShared(f).request.body, "Q~A");
    EXPECT_TRUE(onlyShared(f).request.attachment.empty());
}

// The name is joined to the temporary folder, so one that climbs out of it must be refused.
// Nothing reaches the platform, and the user gets the same alert title as for a share that cannot
// be shown.
TEST(ShareTheQuote, APictureNameLeadingOutOfTheFolderSharesNothing) {
    UiFixture f;
    services::shareTheQuote(f.ctx(), services::ShareKind::Picture, "../outside.jpeg", "mail", "Q", "A", true);
    EXPECT_TRUE(f.os().share().shown().empty());
    ASSERT_EQ(f.os().alerts().history().size(), 1u);
    EXPECT_EQ(f.os().alerts().history()[0].title, "Impossibile inviare il tuo messaggio.");
}

struct AppShareCase {
    // Also used as the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* platform;
    const char* store;
    bool simulator;
    const char* link;  // "" for none
};

class ShareAppLinks : public ::testing::TestWithParam<AppShareCase> {};

TEST_P(ShareAppLinks, BySocial) {
    const AppShareCase c = GetParam();
    UiFixture f;
    f.setBuild(c.platform, c.store, c.simulator);
    f.os().system().setPackageName("com.velmora.app");
    // Called without a target, which has to mean social.
    services::shareApp(f.ctx());
    const auto& item = onlyShared(f);
    EXPECT_EQ(item.mode, ShareMode::Social);
    EXPECT_EQ(item.request.message, "Consiglia Velmora");
    // Looks at the first character: "" begins with its terminator and so counts as no link.
    if (*c.link)
        EXPECT_THAT(item.request.links, ::testing::ElementsAre(c.link));
    else
        EXPECT_TRUE(item.request.links.empty());
}

// On android the store picks the link, and just one of the two links carries the package name. A
// simulator build gets that link whatever store is set, and the ios build gets none.
INSTANTIATE_TEST_SUITE_P(
    Builds, ShareAppLinks,
    ::testing::Values(
        AppShareCase{"android_google", "android", "google", false, "https://play.google.com/store/apps/details?id=com.velmora.app"},
        AppShareCase{"android_amazon", "android", "amazon", false, "https://www.amazon.com/gp/product/B0DVLMR4QZ"},
        AppShareCase{"simulator_amazon_counts_as_google", "android", "amazon", true,
                     "https://play.google.com/store/apps/details?id=com.velmora.app"},
        AppShareCase{"ios_apple", "ios", "apple", false, ""}),
    [](const ::testing::TestParamInfo<AppShareCase>& p) { return std::string(p.param.name); });

// Here the link is part of the body, after a line break, rather than in the list of links. Shared
// items are kept in call order, so the first is the sms and the second the mail.
TEST(ShareApp, SmsAndMailPutTheLinkOnTheSecondLine) {
    UiFixture f;
    f.os().system().setPackageName("com.velmora.app");
    services::shareApp(f.ctx(), "sms");
    services::shareApp(f.ctx(), "mail");
    const auto& shown = f.os().share().shown();
    ASSERT_EQ(shown.size(), 2u);
    const std::string body = "Consiglia Velmora\nhttps://play.google.com/store/apps/details?id=com.velmora.app";
    EXPECT_EQ(shown[0].request.body, body);
    EXPECT_EQ(shown[1].request.body, body);
    EXPECT_EQ(shown[1].request.subject, "Raccolta di Velmora");
}

// Both targets are switched off before the calls, so nothing may be recorded as shared. The social
// alert explains what to set up, while the mail alert has a title and no message.
TEST(ShareApp, WithoutATargetTheAlertSaysWhy) {
    UiFixture f;
    f.os().share().setCanShow(ShareMode::Social, false);
    f.os().share().setCanShow(ShareMode::Mail, false);
    services::shareApp(f.ctx(), "social");
    services::shareTheQuote(f.ctx(), services::ShareKind::Text, "", "mail", "Q", "", false);
    const auto& alerts = f.os().alerts().history();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].title, "Impossibile inviare il tuo messaggio.");
    EXPECT_EQ(alerts[0].message, "Configura il tuo account social o controlla la tua connessione Internet.");
    EXPECT_THAT(alerts[0].buttons, ::testing::ElementsAre("OK"));
    EXPECT_EQ(alerts[1].message, "");
    EXPECT_TRUE(f.os().share().shown().empty());
}

}  // namespace
}  // namespace velmora::testing
