/*
 * Holds the selection rules for the category rows and converts between them and the stored list of
 * strings. The first row stands for all categories and is kept in step with the others by
 * tapCategoryRow. markCategoryRows reads a stored list into the rows and notifCategFor writes one
 * back; in both, a leading "-1" means everything and an empty list means nothing.
 */
#include "screens/overlayReminder/category_rows.h"

#include "services/catalogue.h"
#include "services/text_helpers.h"

#include <algorithm>

namespace screens::overlayReminder {
namespace {

// Skips the first row, so `rows` must not be empty.
bool othersAllSelected(const CategoryRows& rows) {
    return std::all_of(rows.begin() + 1, rows.end(), [](const CategoryRow& r) { return r.isSelected == 1; });
}

void selectAll(CategoryRows& rows, int selected) {
    for (auto& r : rows) r.isSelected = selected;
}

}  // namespace

CategoryRows buildCategoryRows() {
    CategoryRows rows;
    rows.reserve(categoryRowCount);
    rows.push_back({allCategoriesLabel, allCategoriesValue, 0, 1});
    rows.push_back({favouritesLabel, favouritesValue, 0, 2});
    const auto& entries = services::categories();
    for (int k = 0; k < services::categoryCount; ++k) {
        // firstCategoryRow counts from 1, hence the - 1. The entries and categoriesC are walked in
        // step by k.
        const auto& entry = entries[static_cast<std::size_t>(services::firstCategoryRow - 1 + k)];
        // The index is taken before the row is added: with two rows present, the first category
        // gets 3.
        rows.push_back({services::entryName(entry).name, services::categoriesC[static_cast<std::size_t>(k)], 0,
                        static_cast<int>(rows.size()) + 1});
    }
    return rows;
}

void markCategoryRows(CategoryRows& rows, const std::optional<std::vector<std::string>>& notifCateg) {
    // No stored list at all also selects everything, unlike an empty one.
    if (!notifCateg || (!notifCateg->empty() && notifCateg->front() == "-1")) {
        selectAll(rows, 1);
        return;
    }
    const auto& list = *notifCateg;
    for (auto& r : rows) {
        // A row with a negative value is never matched by name, so it ends up unselected here.
        const bool named = r.myCategoryCindex >= 0 &&
                           std::find(list.begin(), list.end(), std::to_string(r.myCategoryCindex)) != list.end();
        r.isSelected = named ? 1 : 0;
    }
}

// Example: with everything selected, tapping row 5 clears rows 5 and 0 and keeps the rest; tapping
// row 5 again completes the set, so row 0 is selected too.
void tapCategoryRow(CategoryRows& rows, std::size_t index) {
    if (index >= rows.size()) return;
    CategoryRow& row = rows[index];
    if (row.isSelected == 0) {
        if (index == 0) {
            selectAll(rows, 1);
            return;
        }
        row.isSelected = 1;
        if (othersAllSelected(rows)) rows.front().isSelected = 1;
        return;
    }
    if (index == 0) {
        selectAll(rows, 0);
        return;
    }
    row.isSelected = 0;
    rows.front().isSelected = 0;
}

bool anySelected(const CategoryRows& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const CategoryRow& r) { return r.isSelected == 1; });
}

// Unlike notifCategFor, this includes the first row's own value when it is selected.
std::vector<int> selectedValues(const CategoryRows& rows) {
    std::vector<int> values;
    for (const auto& r : rows)
        if (r.isSelected == 1) values.push_back(r.myCategoryCindex);
    return values;
}

std::string categorySummary(const CategoryRows& rows) {
    if (!rows.empty() && rows.front().isSelected == 1) return allCategoriesLabel;
    std::vector<std::string> labels;
    for (const auto& r : rows)
        if (r.isSelected == 1) labels.push_back(r.myCategory);
    const std::size_t count = labels.size();
    // The count is taken before the cut: five labels give the first three and " e altri 2."
    if (count > 3) labels.resize(3);
    std::string summary = services::join(labels, ", ");
    if (count > 3) summary += " e altri " + std::to_string(count - 3) + ".";
    return summary;
}

std::vector<std::string> notifCategFor(const CategoryRows& rows) {
    if (!rows.empty() && rows.front().isSelected == 1) return {"-1"};
    std::vector<std::string> list;
    // Starts at 1 because the first row is known to be unselected here.
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].isSelected == 1) list.push_back(std::to_string(rows[i].myCategoryCindex));
    return list;
}

}  // namespace screens::overlayReminder
