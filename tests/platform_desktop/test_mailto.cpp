/*
 * Compares mailtoAddress with a table of exact addresses. An empty subject or body drops its whole
 * field, the first field present follows "?" and the next "&", and text is percent-encoded byte by
 * byte from UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/desktop/mailto.h"

namespace platform::desktop {
namespace {

struct MailtoCase {
    const char* recipient;
    const char* subject;
    const char* body;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its expected
// address.
void PrintTo(const MailtoCase& c, std::ostream* os) { *os << c.expected; }

class Mailto : public ::testing::TestWithParam<MailtoCase> {};

TEST_P(Mailto, EncodesEverythingTheAppPutsIn) {
    const auto& c = GetParam();
    EXPECT_EQ(mailtoAddress(c.recipient, c.subject, c.body), c.expected);
}

// "\n" and "\r\n" both become a single %0D%0A. The "@" stays in a recipient but turns into %40 in
// a body.
INSTANTIATE_TEST_SUITE_P(
    Addresses, Mailto,
    ::testing::Values(
        MailtoCase{"", "", "", "mailto:"},
        MailtoCase{"", "Raccolta di Velmora", "Consiglia Velmora\nhttps://play.google.com/store/apps/details?id=a.b",
                   "mailto:?subject=Raccolta%20di%20Velmora&body=Consiglia%20Velmora%0D%0Ahttps%3A%2F%2Fplay.google."
                   "com%2Fstore%2Fapps%2Fdetails%3Fid%3Da.b"},
        // Characters that would end the body or add a header field if left as they are.
        MailtoCase{"", "", "a&cc=x@y.z#frag?q=1", "mailto:?body=a%26cc%3Dx%40y.z%23frag%3Fq%3D1"},
        MailtoCase{"ciao@esempio.it", "", "perché ~ è", "mailto:ciao@esempio.it?body=perch%C3%A9%20~%20%C3%A8"},
        MailtoCase{"", "", "uno\r\ndue", "mailto:?body=uno%0D%0Adue"},
        MailtoCase{"a?b@c", "x", "", "mailto:a%3Fb@c?subject=x"}));

}  // namespace
}  // namespace platform::desktop
