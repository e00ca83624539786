/*
 * Checks the category catalogue in two ways: its lookups against a handful of known rows, and its
 * fixed counts against the shipped quote database. Rows are numbered from 1, with the promotion
 * entry ahead of the real ones, and a category is reached by row for its type and count but by
 * name for its database column. The database test opens the file read-only, so it can run against
 * the shipped copy itself.
 */
#include "services/catalogue.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace services;

namespace {

// One expected row. An empty optional means the lookup must answer that there is no such value,
// which differs from a zero.
struct RowCase {
    int row;
    const char* name;
    std::optional<int> myType;
    std::optional<int> column;
    std::optional<int> count;
};

class CatalogueRow : public testing::TestWithParam<RowCase> {};

TEST_P(CatalogueRow, MapsToTypeColumnAndCount) {
    const auto& c = GetParam();
    const auto& entries = lang().front().categories;
    // Fatal, because the next line indexes the list by the row number less one.
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(entryCount));
    const auto name = entryName(entries[static_cast<std::size_t>(c.row - 1)]).name;
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(myTypeForRow(c.row), c.myType);
    EXPECT_EQ(columnForCategory(name), c.column);
    EXPECT_EQ(countForRow(c.row), c.count);
}

// The rows show the offsets between the numberings: type is row less 1 and column is row less 4,
// so row 24 gives type 23 and column 20. The first three have no column, and only the third of
// them has a count.
INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogueRow,
    testing::Values(RowCase{2, "Ricerca", 1, std::nullopt, std::nullopt},
                    RowCase{3, "Preferite", 2, std::nullopt, std::nullopt},
                    RowCase{4, "Tutte le frasi", 3, std::nullopt, 1707},
                    RowCase{5, "Motivazionali", 4, 1, 241},
                    RowCase{24, "Sport", 23, 20, 89},
                    RowCase{29, "Palestra e l’Allenamento", 28, 25, 55},
                    RowCase{49, "Lottare", 48, 45, 44}));

TEST(Catalogue, PromotionEntryIsNoRowAndCarriesASubtitle) {
    EXPECT_EQ(myTypeForRow(rowPromotion), std::nullopt);
    EXPECT_EQ(countForRow(rowPromotion), std::nullopt);
    const auto promo = entryName(categories().front());
    EXPECT_FALSE(promo.name.empty());
    EXPECT_FALSE(promo.subtitle.empty());
    // A dash in any later entry would be cut off as a subtitle and the lookup by name would then
    // miss it.
    for (std::size_t i = 1; i < categories().size(); ++i)
        EXPECT_EQ(categories()[i].find('-'), std::string::npos) << categories()[i];
    EXPECT_EQ(columnForCategory("Nessuna"), std::nullopt);
}

TEST(Catalogue, SplitsAtTheFirstDashOnly) {
    const auto e = entryName("Titolo-uno-due");
    EXPECT_EQ(e.name, "Titolo");
    EXPECT_EQ(e.subtitle, "uno-due");
    EXPECT_EQ(entryName("Sport").subtitle, "");
}

// The catalogue's constants are not counted at run time, so they must match the shipped master copy.
TEST(Catalogue, MatchesTheShippedDatabase) {
    const auto path = std::filesystem::path(VELMORA_TEST_RESOURCE_DIR) / "assets/database/phrases.db";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    SQLite::Database db(path.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM tabla").getInt(), cantQuotes);
    EXPECT_EQ(db.execAndGet("SELECT min(id) FROM tabla").getInt(), 1);
    // With unique ids, a smallest of 1 and a largest equal to the number of rows mean that the ids
    // run without a gap.
    EXPECT_EQ(db.execAndGet("SELECT max(id) FROM tabla").getInt(), cantQuotes);
    for (int k = 0; k < categoryCount; ++k) {
        const int n = categoriesC[static_cast<std::size_t>(k)];
        const auto sql = "SELECT count(*) FROM tabla WHERE " + columnName(n) + "=2";
        // The count table is indexed by the column number n, not by the loop's position k. A 2 in
        // a column marks the quote as belonging to that category.
        EXPECT_EQ(db.execAndGet(sql).getInt(), countQuoteTable[static_cast<std::size_t>(n)]) << sql;
    }
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM tabla WHERE favourites=2").getInt(), 0);
    std::string orphanCondition;
    // An empty column would make a bare comparison NULL and drop the row from the result, hiding
    // an orphan. Reading it as 0 keeps such rows in the count.
    for (int n = 1; n <= categoryCount; ++n) orphanCondition += (n > 1 ? " AND " : "") + ("coalesce(" + columnName(n) + ",0)<>2");
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM tabla WHERE " + orphanCondition).getInt(), 0)
        << "every quote belongs to at least one category";
}

}  // namespace
