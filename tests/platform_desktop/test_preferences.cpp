/*
 * Holds DesktopPreferences and FakePreferences to one set of rules by running the same typed tests
 * on both. DesktopStore and FakeStore each wrap one implementation and hand it out through
 * preferences(), so the typed tests see only the Preferences interface. The last test is for the
 * desktop store alone and closes and reopens its file.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/desktop/desktop_preferences.h"
#include "platform/fake/fake_preferences.h"
#include "support/scratch.h"

namespace platform {
namespace {

// The fake must keep the desktop store's rules, or app tests pass against rules no device has.
struct DesktopStore {
    testkit::ScratchDir dir;
    ManualWallClock clock{0, 0};
    testkit::ConsoleLines console;
    // Must stay the last data member: open() uses dir, clock and console, which have to be
    // initialised first. Destruction runs the other way, so the store closes before its folder
    // goes.
    std::unique_ptr<desktop::DesktopPreferences> store = open();
    std::unique_ptr<desktop::DesktopPreferences> open() {
        return std::make_unique<desktop::DesktopPreferences>(dir.path / "preferences.db", clock, console.console());
    }
    Preferences& preferences() { return *store; }
};

struct FakeStore {
    // Declared before store, which is constructed from it.
    fake::CallLog log;
    fake::FakePreferences store{log};
    Preferences& preferences() { return store; }
};

template <typename T>
class PreferenceRules : public ::testing::Test {
protected:
    T subject;
    Preferences& prefs() { return subject.preferences(); }
};

using Stores = ::testing::Types<DesktopStore, FakeStore>;
// Each TYPED_TEST below runs once per type in Stores, so a rule broken by either store fails under
// that store's name.
TYPED_TEST_SUITE(PreferenceRules, Stores);

TYPED_TEST(PreferenceRules, EachKeyReadsOnlyAsItsOwnType) {
    // The fixture's base depends on the type parameter, so its members are found only through
    // this->.
    ASSERT_TRUE(this->prefs().write("app", {{"indiceDelTema", 2}, {"rate", "0"}, {"ratio", 0.5}, {"empty", ""}}));
    auto& p = this->prefs();
    EXPECT_EQ(p.number("app", "indiceDelTema"), 2.0);
    EXPECT_EQ(p.text("app", "indiceDelTema"), std::nullopt);
    EXPECT_EQ(p.text("app", "rate"), "0");
    EXPECT_EQ(p.number("app", "rate"), std::nullopt);  // "0" is a text, not the number 0
    EXPECT_EQ(p.number("app", "ratio"), 0.5);
    EXPECT_EQ(p.text("app", "empty"), "");  // an empty text is present
    EXPECT_EQ(p.number("app", "notifTime"), std::nullopt);
    EXPECT_EQ(p.text("app", "notifSchedule"), std::nullopt);
    // The same key under another first argument is absent: "app" and "other" do not share values.
    EXPECT_EQ(p.number("other", "indiceDelTema"), std::nullopt);
}

TYPED_TEST(PreferenceRules, WriteReplacesExactlyItsKeys) {
    auto& p = this->prefs();
    ASSERT_TRUE(p.write("app", {{"notifTime", 0}, {"contadorDeInterstitials", 0}, {"notifCateg", "-1"}}));
    // Names two of the three keys, so contadorDeInterstitials must keep its 0, while notifCateg
    // goes from the text "-1" to the number 12.
    ASSERT_TRUE(p.write("app", {{"notifTime", 1767225600}, {"notifCateg", 12}}));
    EXPECT_EQ(p.number("app", "notifTime"), 1767225600.0);
    EXPECT_EQ(p.number("app", "contadorDeInterstitials"), 0.0);
    // A key rewritten with the other type now reads only as that type.
    EXPECT_EQ(p.number("app", "notifCateg"), 12.0);
    EXPECT_EQ(p.text("app", "notifCateg"), std::nullopt);
}

TEST(DesktopPreferences, ValuesSurviveReopeningExactly) {
    DesktopStore s;
    // 0.1 has no exact binary form and would show any rounding on the way to the file, and "0,12"
    // must come back as text.
    const Record record{
        {"notifTime", 1767225600}, {"ratio", 0.1}, {"negative", -3}, {"notifCateg", "0,12"}, {"rate", "perché ~ è"}};
    ASSERT_TRUE(s.store->write("app", record));
    // Closed explicitly, because in the assignment below open() runs before the old store is
    // released, and two would then be on the file at once.
    s.store.reset();
    s.store = s.open();
    for (const auto& [key, value] : record) {
        if (value.isNumber())
            EXPECT_EQ(s.store->number("app", key), value.number()) << key;
        else
            EXPECT_EQ(s.store->text("app", key), value.text()) << key;
    }
    EXPECT_TRUE(s.console.lines.empty());
}

}  // namespace
}  // namespace platform
