/*
 * Drives an AlertQueue the way a user would, by showing alerts, pressing buttons, dismissing and
 * cancelling, and checks which answers arrive and in what order. Answers collects each one as
 * "name:button", so a single vector comparison covers who was answered, with what and in what
 * sequence. Buttons count from 1, and an answer of 0 means the alert was closed without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/alert_queue.h"
#include "support/scratch.h"

namespace platform {
namespace {

struct Answers {
    std::vector<std::string> got;
    // The callback keeps a pointer to this Answers, so the object must stay in place until the
    // last answer has come. The name is held by value.
    AlertAnswer record(std::string name) {
        return [this, name](int button) { got.push_back(name + ":" + std::to_string(button)); };
    }
};

TEST(AlertQueue, OneShownAtATimeAndTheRestInOrder) {
    AlertQueue alerts;
    Answers a;
    alerts.show({"Ti piace questa app?", "Sarebbe molto utile", {"No grazie", "Vota adesso!"}}, a.record("rate"));
    alerts.show({"Velmora", "Sei sicuro di voler uscire?", {"Sì", "No"}}, a.record("exit"));
    ASSERT_NE(alerts.shown(), nullptr);
    EXPECT_EQ(alerts.shown()->title, "Ti piace questa app?");
    ASSERT_EQ(alerts.queued().size(), 1u);

    EXPECT_FALSE(alerts.press(3));  // no third button: nothing answered, nothing closed
    EXPECT_FALSE(alerts.press(0));
    EXPECT_TRUE(a.got.empty());

    // Read before the press, so the comparison below shows that the revision moves when another
    // alert comes up.
    const auto revision = alerts.revision();
    EXPECT_TRUE(alerts.press(2));
    EXPECT_EQ(a.got, (std::vector<std::string>{"rate:2"}));
    EXPECT_NE(alerts.revision(), revision);
    ASSERT_NE(alerts.shown(), nullptr);
    EXPECT_EQ(alerts.shown()->title, "Velmora");

    EXPECT_TRUE(alerts.dismiss());  // the back key
    EXPECT_EQ(a.got.back(), "exit:0");
    EXPECT_EQ(alerts.shown(), nullptr);
    EXPECT_FALSE(alerts.press(1));
}

// An answer that raises another alert sees the queue as the user does: the answered alert is
// gone, and the new one waits behind those already queued.
TEST(AlertQueue, AnswersMayShowAndPress) {
    AlertQueue alerts;
    Answers a;
    alerts.show({"First", "", {"OK"}}, [&](int button) {
        a.got.push_back("first:" + std::to_string(button));
        alerts.show({"Raised", "", {"OK"}}, a.record("raised"));
        EXPECT_EQ(alerts.shown()->title, "Second");
    });
    alerts.show({"Second", "", {"A", "B"}}, [&](int button) {
        a.got.push_back("second:" + std::to_string(button));
        alerts.press(1);  // presses "Raised", not this alert again
    });
    alerts.press(1);
    // Second's handler records itself before it presses, so "second:2" comes ahead of "raised:1"
    // although the second answer runs inside the first.
    alerts.press(2);
    EXPECT_EQ(a.got, (std::vector<std::string>{"first:1", "second:2", "raised:1"}));
    EXPECT_EQ(alerts.shown(), nullptr);
}

TEST(AlertQueue, CancelAnswersZeroWherever) {
    AlertQueue alerts;
    Answers a;
    const auto shown = alerts.show({"A", "", {"OK"}}, a.record("a"));
    const auto waiting = alerts.show({"B", "", {"OK"}}, a.record("b"));
    alerts.show({"C", "", {"OK"}}, a.record("c"));
    EXPECT_TRUE(alerts.cancel(waiting));
    EXPECT_EQ(alerts.shown()->title, "A");  // the shown one stays up
    EXPECT_TRUE(alerts.cancel(shown));
    // B was taken out from between the two, so closing A brings up C directly.
    EXPECT_EQ(alerts.shown()->title, "C");
    EXPECT_FALSE(alerts.cancel(waiting));
    EXPECT_EQ(a.got, (std::vector<std::string>{"b:0", "a:0"}));
}

TEST(AlertQueue, ButtonsAreOneToThree) {
    testkit::ConsoleLines console;
    AlertQueue alerts(console.console());
    // An alert without an answer callback is allowed: the dismiss below has nobody to tell and
    // must still close it.
    alerts.show({"Nessuno", "", {}}, {});
    EXPECT_EQ(alerts.shown()->buttons, (std::vector<std::string>{"OK"}));
    alerts.dismiss();
    alerts.show({"Troppi", "", {"1", "2", "3", "4"}}, {});
    EXPECT_EQ(alerts.shown()->buttons.size(), 3u);
    // Counted after both alerts, so the two together may write one line.
    EXPECT_EQ(console.lines.size(), 1u);
    EXPECT_FALSE(alerts.press(4));
}

}  // namespace
}  // namespace platform
