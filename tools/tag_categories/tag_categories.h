#pragma once
// "Pone Categorias en BD": turns the link rows of `mc` (message `id_m`, category number `id_c`)
// into the flag columns c<k> = 2 of `mensagens`, for the messages 701 to 725.

#include "tools/content_db/database_file.h"
#include "tools/content_db/tool_output.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace tools::tagging {

inline constexpr std::string_view databaseName = "assets/database/phrases.db";
inline constexpr int firstMessage = 701;
inline constexpr int lastMessage = 725;

// The categories the numbers stood for when the links were made; the tagging reads numbers only.
inline constexpr std::array<std::string_view, 18> referenceCategories{
    "Finanças", "Perseverança", "Estudos", "Lição de vida", "Humildade", "Reflexão",
    "Autoestima", "Bom dia", "Profissão", "Felicitação", "Famosos", "Positividade",
    "Viagem", "Gratidão", "Perdão", "Família", "Mudança", "Saúde"};

struct TagOptions {
    bool dryRun = false;  // the whole run, then its transaction rolled back
    std::chrono::milliseconds busyTimeout = content::defaultBusyTimeout;
};

struct TagReport {
    int exitCode = 0;
    std::string error;   // set when exitCode is not 0
    int links = 0;       // link rows read in the range
    int tagged = 0;      // flags this run set (they were not 2 before)
    int alreadySet = 0;  // flags that were 2 already
    int noColumn = 0;    // numbers with no column in `mensagens`
    int noMessage = 0;   // links to a message `mensagens` does not hold
    int notNumbers = 0;  // links whose message or category is stored as text: reported, not used
    int failed = 0;      // updates the database refused
    bool interrupted = false;
    std::string undone;  // the failure on which the database undid the whole transaction
};

TagReport tagCategories(const std::filesystem::path& database, const content::ToolOutput& output,
                        const TagOptions& options = {});

}  // namespace tools::tagging
