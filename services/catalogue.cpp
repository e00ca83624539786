/*
 * Answers lookups on the home list from constant tables: a row or a display name becomes a
 * category position, categoriesC turns that into a column number, and countQuoteTable turns the
 * column into a count. Four rows precede the categories, so the position is the row − 4. The order
 * of the entry texts is therefore part of the data: moving a category's text changes its column
 * and count.
 */
#include "services/catalogue.h"

#include "services/scene_names.h"

#include <algorithm>
#include <numeric>

namespace services {

namespace {

// Index 0 holds the total and index n the count of column n, so a column number indexes the table
// without an offset.
constexpr std::array<int, categoryCount + 1> kCounts = {
    cantQuotes,
    241, 107, 138, 57, 45, 44, 42, 111, 88, 70,   // c1 – c10
    30, 57, 31, 44, 26, 53, 59, 33, 49, 89,       // c11 – c20
    51, 51, 96, 34, 55, 51, 92, 95, 35, 42,       // c21 – c30
    46, 71, 35, 49, 26, 39, 25, 135, 111, 57,     // c31 – c40
    50, 39, 61, 102, 44,                          // c41 – c45
};

constexpr std::array<int, categoryCount> makeColumns() {
    std::array<int, categoryCount> a{};
    for (int k = 0; k < categoryCount; ++k) a[static_cast<std::size_t>(k)] = k + 1;
    return a;
}

// Index 0 is left out because it counts quotes, not tags; a quote can carry several tags, hence
// 2906 against 1707. Dropping a number from the list would lower the sum and stop the build, but
// two swapped counts would pass.
static_assert(std::accumulate(kCounts.begin() + 1, kCounts.end(), 0) == 2906,
              "the category counts must add up to the tags of the master copy");

}  // namespace

const std::array<int, categoryCount> categoriesC = makeColumns();
const std::array<int, categoryCount + 1> countQuoteTable = kCounts;

const std::vector<std::string>& categories() {
    static const std::vector<std::string> entries = {
        "Parole d’Oro - Una parola gentile al giorno: scarica la nostra nuova app!",
        "Ricerca",
        "Preferite",
        "Tutte le frasi",
        "Motivazionali",
        "Successo",
        "Frasi Positive",
        "Essere Forti nella Vita",
        "Autostima",
        "Fiducia in Se Stessi",
        "Credere in Se Stessi",
        "Essere Se Stessi",
        "Incoraggiamento",
        "Speranza e Coraggio",
        "Tenacia e Perseveranza",
        "Non Mollare",
        "Cadere e Rialzarsi",
        "Andare Avanti",
        "Talento",
        "Esperienza",
        "Errori",
        "Limiti",
        "Forza e Debolezza",
        "Sport",
        "Studio",
        "Lavoro",
        "Business",
        "Leader e Leadership",
        "Palestra e l’Allenamento",
        "Superare gli Ostacoli della Vita",
        "Sogni",
        "Obiettivi",
        "Opportunità",
        "Non Accontentarsi",
        "Andrà tutto bene",
        "Darsi da Fare",
        "Rischio e sul Rischiare",
        "Vittoria, sul Vincere e sui Vincitori",
        "Aspettative",
        "Sfide",
        "Resilienza",
        "Cambiamento",
        "Vita Dura",
        "Desideri",
        "Perdere e Sconfitta",
        "Scelte e sulle Decisioni",
        "Fallimenti della Vita",
        "Vita Difficile e sulle Difficoltà",
        "Lottare",
    };
    return entries;
}

const std::vector<LangEntry>& lang() {
    static const std::vector<LangEntry> l = {LangEntry{categories()}};
    return l;
}

EntryName entryName(std::string_view entryText) {
    // The first hyphen alone splits, and nothing is trimmed: the promotion entry's name keeps the
    // space before the hyphen and its subtitle starts with the one after it.
    const auto dash = entryText.find('-');
    if (dash == std::string_view::npos) return {std::string(entryText), {}};
    return {std::string(entryText.substr(0, dash)), std::string(entryText.substr(dash + 1))};
}

static_assert(rowSearch - 1 == myTypeSearch && rowFavourites - 1 == myTypeFavourites &&
              rowAllQuotes - 1 == myTypeAllQuotes && firstCategoryRow - 1 == myTypeFirstCategory);

std::optional<int> myTypeForRow(int row) {
    if (row <= rowPromotion || row > entryCount) return std::nullopt;
    return row - 1;
}

std::optional<int> columnForCategory(std::string_view categoryName) {
    const auto& entries = categories();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entryName(entries[i]).name != categoryName) continue;
        const int p = static_cast<int>(i) + 1;
        const int k = p - 4;  // 1-based position among the categories
        // The first four entries can match by name too, but give k below 1: "Preferite" has p = 3
        // and k = −1. "Motivazionali" has p = 5, so k = 1 and column 1.
        if (k < 1) return std::nullopt;
        return categoriesC[static_cast<std::size_t>(k - 1)];
    }
    return std::nullopt;
}

std::optional<int> countForRow(int row) {
    if (row == rowAllQuotes) return countQuoteTable[0];
    if (row < firstCategoryRow || row > entryCount) return std::nullopt;
    // Row 5 gives index 0, column 1 and the count 241; row 49 gives index 44, column 45 and the
    // count 44.
    const int n = categoriesC[static_cast<std::size_t>(row - firstCategoryRow)];
    return countQuoteTable[static_cast<std::size_t>(n)];
}

std::string columnName(int n) { return "c" + std::to_string(n); }

}  // namespace services
