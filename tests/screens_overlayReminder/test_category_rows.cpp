// The category rows: the list, marking it from what is stored, the tap rules, the summary and
// what saving stores.
#include "screens/overlayReminder/category_rows.h"

#include "services/catalogue.h"

#include <gtest/gtest.h>

#include <numeric>

namespace screens::overlayReminder {
namespace {

using Categ = std::optional<std::vector<std::string>>;

// Passing `std::nullopt` stands for nothing stored and selects every row; pass an empty vector to
// start with none selected.
CategoryRows rowsFor(const Categ& stored) {
    CategoryRows rows = buildCategoryRows();
    markCategoryRows(rows, stored);
    return rows;
}

// The stored value of a row is its position less one, from -1 for the first row to 45 for the
// last, while `myIndex` counts from 1.
TEST(CategoryRows, FortySevenRowsFromTheCatalogue) {
    const CategoryRows rows = buildCategoryRows();
    ASSERT_EQ(rows.size(), categoryRowCount);
    EXPECT_EQ(rows[0].myCategory, "Tutte le categorie");
    EXPECT_EQ(rows[0].myCategoryCindex, -1);
    EXPECT_EQ(rows[1].myCategory, "Preferite");
    EXPECT_EQ(rows[1].myCategoryCindex, 0);
    EXPECT_EQ(rows[2].myCategory, "Motivazionali");
    EXPECT_EQ(rows[2].myCategoryCindex, 1);
    EXPECT_EQ(rows[26].myCategory, "Palestra e l\u2019Allenamento");
    EXPECT_EQ(rows[46].myCategory, "Lottare");
    EXPECT_EQ(rows[46].myCategoryCindex, 45);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].myIndex, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].isSelected, 0);
        if (i >= 2) {
            // The first two rows do not come from `categoriesC`, so row 2 takes its entry 0.
            EXPECT_EQ(rows[i].myCategoryCindex, services::categoriesC[i - 2]);
        }
    }
}

TEST(CategoryRows, MarkedFromWhatIsStored) {
    struct Case {
        const char* name;
        Categ stored;
        std::vector<int> selected;
    };
    std::vector<int> all(categoryRowCount);
    // Fills in -1 to 45, the 47 values in row order.
    std::iota(all.begin(), all.end(), -1);
    const Case cases[] = {
        {"any quote", std::vector<std::string>{"-1"}, all},
        {"no list at all is stored as any", std::nullopt, all},
        {"favourites and column 7", std::vector<std::string>{"0", "7"}, {0, 7}},
        {"order of the stored list does not matter", std::vector<std::string>{"45", "3"}, {3, 45}},
        {"-1 only counts first", std::vector<std::string>{"5", "-1"}, {5}},
        {"texts are compared as written", std::vector<std::string>{" 7", "07", "7.0", ""}, {}},
        {"unknown values select nothing", std::vector<std::string>{"46", "abc"}, {}},
        {"an empty list", std::vector<std::string>{}, {}},
    };
    // `selectedValues` lists values in row order, which is why a stored {"45", "3"} comes back as
    // {3, 45}.
    for (const auto& c : cases) EXPECT_EQ(selectedValues(rowsFor(c.stored)), c.selected) << c.name;
}

TEST(CategoryRows, StoredFavouritesAndColumnSevenAreSummarised) {
    const CategoryRows rows = rowsFor(std::vector<std::string>{"0", "7"});
    EXPECT_EQ(categorySummary(rows), "Preferite, Credere in Se Stessi");
    EXPECT_EQ(notifCategFor(rows), (std::vector<std::string>{"0", "7"}));
}

TEST(CategoryTaps, RowOneIsSelectedExactlyWhenAllAre) {
    CategoryRows rows = rowsFor(std::vector<std::string>{});
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // After the tap on index 45 one row is still off and row 1 stays off; the tap on index 46
        // completes the set and turns it on.
        tapCategoryRow(rows, i);
        EXPECT_EQ(rows[0].isSelected, i == rows.size() - 1 ? 1 : 0) << "after row " << i + 1;
    }
    // A full selection is stored as the single value "-1" and not as a list of 47 values.
    EXPECT_EQ(notifCategFor(rows), (std::vector<std::string>{"-1"}));
    EXPECT_EQ(categorySummary(rows), "Tutte le categorie");

    tapCategoryRow(rows, 5);  // deselecting any other row deselects row 1 with it
    EXPECT_EQ(rows[0].isSelected, 0);
    EXPECT_EQ(rows[5].isSelected, 0);
    // The tapped row and row 1 are both off, which leaves 45 of the 47.
    EXPECT_EQ(selectedValues(rows).size(), categoryRowCount - 2);

    tapCategoryRow(rows, 0);  // selecting row 1 selects every row
    EXPECT_EQ(selectedValues(rows).size(), categoryRowCount);
    tapCategoryRow(rows, 0);  // deselecting it deselects every row
    EXPECT_TRUE(selectedValues(rows).empty());
    EXPECT_FALSE(anySelected(rows));
    // Nothing selected gives an empty list, which must stay distinct from "-1", the value for any
    // quote.
    EXPECT_TRUE(notifCategFor(rows).empty());

    tapCategoryRow(rows, rows.size());  // past the end: nothing
    EXPECT_FALSE(anySelected(rows));
}

// The three names follow row order, not tap order: taps on 46 and then 13 put "Non Mollare" before
// "Lottare". With four rows selected, three are named and the remainder is 4 - 3 = 1.
TEST(CategorySummary, FirstThreeThenHowManyMore) {
    struct Case {
        std::vector<std::size_t> taps;
        const char* summary;
    };
    const Case cases[] = {
        {{}, ""},
        {{1}, "Preferite"},
        {{1, 2, 3}, "Preferite, Motivazionali, Successo"},
        {{4, 1, 2, 3}, "Preferite, Motivazionali, Successo e altri 1."},
        {{1, 2, 3, 4, 5}, "Preferite, Motivazionali, Successo e altri 2."},
        {{46, 13}, "Non Mollare, Lottare"},
    };
    for (const auto& c : cases) {
        // Taps toggle rows, so each case needs its own set with nothing selected.
        CategoryRows rows = rowsFor(std::vector<std::string>{});
        for (auto i : c.taps) tapCategoryRow(rows, i);
        EXPECT_EQ(categorySummary(rows), c.summary);
    }
}

}  // namespace
}  // namespace screens::overlayReminder
