#pragma once
// The fixed catalogue of the home list: the entry texts, which `tabla` column holds each
// category and how many quotes each has. It is constant data that must change together with
// the master copy of the quote database (a test compares the two).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

inline constexpr int cantQuotes = 1707;
inline constexpr int categoryCount = 45;
inline constexpr int entryCount = 49;  // promotion, search, favourites, all quotes, 45 categories

// Element k (0-based here, k-th in the catalogue's own 1-based terms) is the column number that
// holds the k-th category.
extern const std::array<int, categoryCount> categoriesC;
// First element: `cantQuotes`; element n + 1 (1-based): the number of quotes whose column `c`n is 2.
extern const std::array<int, categoryCount + 1> countQuoteTable;

struct LangEntry {
    std::vector<std::string> categories;  // the 49 entry texts in row order
};
// `lang` of the shared module: a list whose first entry carries the categories.
const std::vector<LangEntry>& lang();
const std::vector<std::string>& categories();

// An entry's display name is its text up to the first "-"; what follows is the subtitle.
struct EntryName {
    std::string name;
    std::string subtitle;  // empty when the entry has none
};
EntryName entryName(std::string_view entryText);

// Row numbers are 1-based positions in `categories`.
inline constexpr int rowPromotion = 1;
inline constexpr int rowSearch = 2;
inline constexpr int rowFavourites = 3;
inline constexpr int rowAllQuotes = 4;
inline constexpr int firstCategoryRow = 5;

// `myType` that the home list sends for a row (row − 1); nothing for the promotion row.
std::optional<int> myTypeForRow(int row);

// The column number n of a category found by its display name (first equal entry), as the
// viewer does it; nothing for a name that is no category.
std::optional<int> columnForCategory(std::string_view categoryName);

// The count the home list shows for a row: all quotes for row 4, the category's count for a
// category row, nothing for the others.
std::optional<int> countForRow(int row);

// The flag column name for column number n, e.g. "c20".
std::string columnName(int n);

}  // namespace services
