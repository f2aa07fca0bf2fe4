#pragma once
// The device's runtime permissions, as the Android permission request answers them: granted,
// denied, or denied for good (the player chose not to be asked again). The stand-in's player
// answers as the program or a test sets it; the answer arrives on a later frame, through the
// engine's main-thread queue, as a dialogue's answer would. The app's settings page can be
// asked for, and whoever plays the player may grant the permission there.

#include <functional>
#include <string>

namespace Platform {

class Permissions {
 public:
  static constexpr const char* Camera = "android.permission.CAMERA";
  enum class Answer { Granted, Denied, DeniedAndDontAskAgain };

  struct Callbacks {
    std::function<void(const std::string&)> PermissionGranted;
    std::function<void(const std::string&)> PermissionDenied;
    std::function<void(const std::string&)> PermissionDeniedAndDontAskAgain;
  };

  // The platform's own check: 0 when granted, -1 otherwise.
  static int CheckSelfPermission(const std::string& permission);
  static bool HasUserAuthorizedPermission(const std::string& permission) { return CheckSelfPermission(permission) == 0; }
  // Asks the player; one of the callbacks runs on a later frame.
  static void RequestUserPermission(const std::string& permission, Callbacks callbacks);

  // --- the stand-in's player ---
  static void SetAnswer(const std::string& permission, Answer answer);
  static void Grant(const std::string& permission);
  static int Requests(const std::string& permission);
  // The app's page in the device settings was opened, how many times. While the page is
  // unavailable (no activity to start it from) the call throws, as the platform's bridge does.
  static void OpenAppSettings();
  static void SetAppSettingsUnavailable(bool unavailable);
  static int AppSettingsOpened();
  // While the bridge is unavailable the checks and requests throw, as the platform's do.
  static void SetQueriesUnavailable(bool unavailable);
};

}  // namespace Platform
