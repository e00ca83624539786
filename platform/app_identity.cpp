/*
 * Hands out the version, package name and resource folder fixed by build-time macros.
 */
#include "platform/app_identity.h"

namespace platform {

std::string buildAppVersion() { return VELMORA_APP_VERSION; }
std::string buildPackageName() { return VELMORA_PACKAGE_NAME; }
std::filesystem::path buildResourceDir() { return VELMORA_RESOURCE_DIR; }

}  // namespace platform
