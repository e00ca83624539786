#pragma once
// What the build says about the app: its version, its Android package name and, in a source
// build, the folder that holds assets/.

#include <filesystem>
#include <string>

namespace platform {

std::string buildAppVersion();
std::string buildPackageName();
std::filesystem::path buildResourceDir();

}  // namespace platform
