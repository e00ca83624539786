#pragma once
// Small developer databases for the content tool tests, made with plain SQLite so that the
// tools' own code is not used to prepare what it is tested on.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace toolstest {

// `tabla` with the master copy's columns: id, id2, phrase (unique unless `uniquePhrase` is
// false), author, c1 to c45, favourites.
void createTabla(const std::filesystem::path& db, bool uniquePhrase = true);

// Runs statements as they stand (test data only).
void run(const std::filesystem::path& db, const std::string& sql);

struct TablaRow {
    std::int64_t id = 0;
    std::optional<std::int64_t> id2;
    std::optional<std::string> phrase;
    std::optional<std::string> author;
    std::vector<int> columnsSet;  // numbers n with cn = 2
};
std::vector<TablaRow> readTabla(const std::filesystem::path& db);

// Every value of every table, as text, for "nothing changed" checks.
std::string dumpAll(const std::filesystem::path& db);

// Marks the file as written by a later SQLite (write version 3 in its header), which SQLite then
// opens read-only: a read-only database whoever runs the test, root included.
void makeReadOnly(const std::filesystem::path& db);

// Another program holding the write lock of `db` (an open write transaction) until its end.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& db);
    ~WriteLock();
    void release();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace toolstest
