#pragma once
// Whole-file writes that replace a file at once: the new content goes to a fresh file beside the
// target, reaches the disk, and is renamed over the target. A crash at any point leaves the old
// file or the new one, never a truncated mix.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace platform
