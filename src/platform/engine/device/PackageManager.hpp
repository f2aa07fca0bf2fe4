#pragma once
// The device's package manager, as the Android bridge answers it: the package information of
// an installed package by name. The stand-in knows the running app (its identifier) with the
// version code the program or a test gives it; asked about any other package, or while the
// bridge is unavailable, it throws, as the platform's bridge does.

#include <string>

namespace Platform {

class PackageManager {
 public:
  struct PackageInfo {
    std::string packageName;
    int versionCode = 0;
  };

  // The running app's package name (Application::identifier()).
  static std::string GetPackageName();
  static PackageInfo GetPackageInfo(const std::string& packageName, int flags);

  // --- the stand-in's device ---
  static void SetVersionCode(int versionCode);
  static void SetUnavailable(bool unavailable);
};

}  // namespace Platform
