#pragma once
// How much checking the installed copy needs at a start. Reading every page of it ("PRAGMA
// quick_check") grows with the collection, and is only worth it when something may have gone
// wrong since the copy was last known good.
//
// A run that ends cleanly (a suspend or an exit) leaves a record beside the copy: what the file
// looked like then (its size, the time of its last change, SQLite's own change counter and page
// count from its header). A run takes the record away as it starts or resumes, so a run cut off
// (killed, crashed, out of power) leaves none. A start then checks the whole file only when there
// is no record, the file no longer matches it (something else wrote or damaged it) or a journal
// lies beside it; otherwise it only opens the copy and reads a row of `tabla`.

#include "platform/files.h"
#include "services/database_check.h"

#include <filesystem>

namespace services {

struct StartCheck {
    CopyVerdict verdict;
    bool everyPage = false;  // the full check ran
};

// The verdict on the installed copy at a start; the record is taken away (the run has begun).
// `checkedInThisRun`: this process has already found the copy good (the startup scene is built
// again when a notification is opened), so only the glance is taken.
StartCheck checkAtStart(platform::Files& files, const std::filesystem::path& database, bool checkedInThisRun);

// A run ends cleanly, or goes on (resumes, or installs a new copy).
void recordCleanEnd(platform::Files& files, const std::filesystem::path& database);
void forgetCleanEnd(platform::Files& files, const std::filesystem::path& database);

}  // namespace services
