/*
 * Asks the platform's package manager for the version code of the app's own package.
 */
#include "game/menus/qr/Bundle_VersionCode.hpp"

#include "platform/engine/device/PackageManager.hpp"

namespace SKV {

int Bundle_VersionCode::GetBundleVersionCode_android() {
  return Platform::PackageManager::GetPackageInfo(Platform::PackageManager::GetPackageName(), 0).versionCode;
}

}  // namespace SKV
