#pragma once
// The preference store of the simulator: one SQLite file in the data folder. Each write is one
// transaction with a full sync, so a process killed at any point leaves the old record or the
// new one.

#include <filesystem>

#include "platform/desktop/sqlite_store.h"
#include "platform/preferences.h"

namespace platform::desktop {

class DesktopPreferences final : public Preferences {
public:
    DesktopPreferences(std::filesystem::path file, const WallClock& clock, Console console);

    std::optional<double> number(std::string_view category, std::string_view key) override;
    std::optional<std::string> text(std::string_view category, std::string_view key) override;
    bool write(std::string_view category, const Record& record) override;

    const SqliteStore& store() const { return m_store; }

private:
    std::optional<Value> read(std::string_view category, std::string_view key);

    SqliteStore m_store;
};

}  // namespace platform::desktop
