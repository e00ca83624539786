/*
 * Runs the shared decode table with ICU, asserted at compile time.
 */
#include "utf8_cases.h"

TEST(Utf8, WithIcu) {
    static_assert(VELMORA_UTF8_ICU == 1, "this machine has ICU's headers");
    utf8test::runDecodeCases();
}
