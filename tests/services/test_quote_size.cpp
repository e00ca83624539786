// The base quote size: the visible content width over ten, rounded up, whatever the font.
#include "services/my_modules.h"

#include <gtest/gtest.h>

namespace {

TEST(GetQuoteSize, IsATenthOfTheVisibleWidthRoundedUp) {
    EXPECT_EQ(services::MyModules::quoteSizeFor(768), 77);
    EXPECT_EQ(services::MyModules::quoteSizeFor(576), 58);
    EXPECT_EQ(services::MyModules::quoteSizeFor(473.16), 48);
}

}  // namespace
