/*
 * Checks the default theme, and that a choice moves the index and both main colours together.
 */
#include "style/colors.h"

#include <gtest/gtest.h>

using style::Colors;
using engine::Color;

TEST(Colors, FreshModuleShowsThemeTwo) {
    Colors c;
    EXPECT_EQ(c.indice(), 2);
    EXPECT_EQ(c.greenLight(), (Color{0.8, 0, 0.2, 1}));
    EXPECT_EQ(c.greenDark(), (Color{0.149, 0.0078, 0.0313, 1}));
}

TEST(Colors, ChoosingAThemeSetsBothMainColoursAndRefusesOthers) {
    Colors c;
    ASSERT_TRUE(c.setIndice(7));
    EXPECT_EQ(c.greenDark(), (Color{0.149, 0.196, 0.2196, 1}));
    EXPECT_EQ(Colors::accent(7), (Color{0.9607, 0.9607, 0.9607, 1}));
    // 0 and 8 lie just outside the range on either side; theme 7 must survive both refusals.
    EXPECT_FALSE(c.setIndice(0));
    EXPECT_FALSE(c.setIndice(8));
    EXPECT_EQ(c.indice(), 7);
    EXPECT_EQ(Colors::line(3).a, 0.9);
    EXPECT_EQ(Colors::buttons(7).first, (Color{0.8, 0, 0.2, 1}));
}
