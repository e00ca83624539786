#pragma once
// Names for a file moved out of the way: kept beside its place under a name that says why and
// when, so that nothing the user had is destroyed and whoever looks into the folder sees it.

#include <filesystem>

#include "platform/wall_clock.h"

namespace platform {

enum class AsideReason {
    Corrupt,     // its contents are damaged, or a folder stands in its place
    Unreadable,  // intact perhaps, but its mode or owner keeps the app out
    Link,        // a symbolic link stood in its place
    NotAFile,    // a FIFO, socket or device stood in its place
};

// "<file>.<why>-YYYYMMDD-HHMMSS" at `when`: why is "corrupt", "unreadable", "link" or "not-a-file".
std::filesystem::path asideName(const std::filesystem::path& file, AsideReason why, const LocalTime& when);

// asideName(), with "-2", "-3"… added while something (even a dangling link) has that name.
std::filesystem::path freeAsideName(const std::filesystem::path& file, AsideReason why, const LocalTime& when);

}  // namespace platform
