#pragma once
// The settings record kept in the preference store under the category "app": its keys, the
// first-start record, the restore into the in-memory mirrors at every later start, and the
// records the entry module writes on suspend and exit.

#include "app/app_context.h"
#include "services/stored_settings.h"

#include <optional>
#include <string>

namespace app {

// The record's keys and its readers shared with the screens live in services/stored_settings.h.
using services::prefsCategory;
namespace key = services::key;

// The entry module's first write: `notifTime` 0 and `contadorDeInterstitials` 0 when the store
// holds no number under `notifTime`, so both keys exist before the startup scene reads them.
void ensureNotifTimeKey(AppContext& ctx);

// The stored theme index, whose absence marks the first start.
std::optional<int> storedThemeIndex(AppContext& ctx);

// A later start: the mirrors from the store, in the startup scene's order, ending with the
// database upgrade check. `storedTheme` is what storedThemeIndex() found.
void restoreAppPreferences(AppContext& ctx, int storedTheme);

// The first start: the first-start record, written at once and mirrored in memory.
void writeFirstStartRecord(AppContext& ctx);

// The reminder categories as stored: the entries joined by ","; "-1" when there is no list.
std::string encodeNotifCateg(const std::optional<std::vector<std::string>>& list);

enum class SaveMode { Suspend, Close };

// `saveAppPreferences`: see the entry module. Returns whether the full record was written.
bool saveAppPreferences(AppContext& ctx, SaveMode mode);

// `indiceDelTema` alone, as the entry module writes it first on suspend and exit.
void writeThemeIndex(AppContext& ctx);

}  // namespace app
