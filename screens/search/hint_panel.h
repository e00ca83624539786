#pragma once
// The two panels the search list shows instead of results: the hints, titled "INDIZI PER LA
// RICERCA", that explain the query language, and the no-results message "(>_<)" /
// "- Senza risultati -". Each sits over a faint rounded box, centred near the top of the list.

#include "engine/group.h"
#include "engine/runtime.h"

#include <memory>

namespace screens::search {

inline constexpr std::size_t hintWrapLimit = 60;
inline constexpr double hintMargin = 88;  // the first hint is at most W − 88 wide

inline constexpr const char* hintTitle = "INDIZI PER LA RICERCA";
inline constexpr const char* hintPlain =
    "amo - Per ottenere frasi che contengono la stessa parola e i suoi derivati, come 'amo' e 'amore'.";
inline constexpr const char* hintExact = "“amore” - Per ottenere frasi che contengono esattamente la stessa parola.";
inline constexpr const char* hintOr =
    "amore|odiare - Per ottenere frasi che contengano almeno una delle due parole: 'amore' o 'odiare'.";

// Builds the panel into `parent` (the list's content), `width` wide, with its top at `top`.
std::shared_ptr<engine::Group> buildHintPanel(engine::Runtime& runtime, engine::Group& parent, double width, double top);
std::shared_ptr<engine::Group> buildNoResults(engine::Runtime& runtime, engine::Group& parent, double width, double top);

}  // namespace screens::search
