#pragma once
// The app's version code as the platform's package manager has it (Android's versionCode).

namespace SKV {

class Bundle_VersionCode {
 public:
  // Through the Android bridge: the current activity's package manager, the package info of
  // its own package name (flags 0), and that info's versionCode. A failing bridge throws.
  static int GetBundleVersionCode_android();
};

}  // namespace SKV
