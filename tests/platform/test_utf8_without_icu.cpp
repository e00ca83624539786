// The decoder that builds without ICU (the WebAssembly one) use, held to the same table.
#define VELMORA_UTF8_ICU 0
#include "utf8_cases.h"

TEST(Utf8, WithoutIcu) { utf8test::runDecodeCases(); }
