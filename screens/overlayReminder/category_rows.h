#pragma once
// The 47 rows of the category chooser and the rules that keep them consistent: row 1 "Tutte le
// categorie" (value −1) is selected exactly when every row is; row 2 "Preferite" (0); rows 3 to
// 47 the catalogue's categories in catalogue order, each with its column number 1 to 45.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace screens::overlayReminder {

inline constexpr int allCategoriesValue = -1;
inline constexpr int favouritesValue = 0;
inline constexpr std::size_t categoryRowCount = 47;
inline constexpr const char* allCategoriesLabel = "Tutte le categorie";
inline constexpr const char* favouritesLabel = "Preferite";

struct CategoryRow {
    std::string myCategory;    // the label
    int myCategoryCindex = 0;  // −1 all, 0 favourites, 1…45 a category column
    int isSelected = 0;        // 1 or 0
    int myIndex = 0;           // position in the list, from 1
};

using CategoryRows = std::vector<CategoryRow>;

// The 47 rows, none selected.
CategoryRows buildCategoryRows();
// Selects the rows that `notifCateg` names: all of them for a list starting with "-1" (or for
// no list at all, which is stored as "-1"); otherwise "0" and the decimal texts of the columns,
// leaving row 1 unselected.
void markCategoryRows(CategoryRows& rows, const std::optional<std::vector<std::string>>& notifCateg);
// A release on the row at `index` (from 0): toggles it under the rules above.
void tapCategoryRow(CategoryRows& rows, std::size_t index);

bool anySelected(const CategoryRows& rows);
// The values of the selected rows in list order (row 1 included).
std::vector<int> selectedValues(const CategoryRows& rows);
// "Tutte le categorie"; or the first three selected labels joined by ", ", with " e altri N."
// for the N more; or empty when nothing is selected.
std::string categorySummary(const CategoryRows& rows);
// What saving stores: "-1" alone when row 1 is selected, else the selected values as text.
std::vector<std::string> notifCategFor(const CategoryRows& rows);

}  // namespace screens::overlayReminder
