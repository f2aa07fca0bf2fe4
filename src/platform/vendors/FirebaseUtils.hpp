#pragma once
// The maker's Android utility class ("com.tessarine.FirebaseUtils") as the services layer
// calls it: the shared vendor id of the maker's apps with its scope, and the install
// referral check. Headless, the current engine's device answers: by default at once with a
// fixed id and scope 1; tests set other answers, hold the answer back and deliver it later
// from any thread, or make a call fail as a missing Android class would.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {

// The Android interface "com.tessarine.PluginCallback": the answer of one query, possibly
// on a platform thread.
class IPluginCallback {
 public:
  virtual ~IPluginCallback() = default;
  virtual void onSuccess(const std::string& result) = 0;
  virtual void onError(const std::string& errorMessage) = 0;
};

class FirebaseUtils {
 public:
  // Thrown by a call while the device is set to fail it.
  struct CallFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  static void getQLID(std::shared_ptr<IPluginCallback> callback);
  static int getVendorIdScope();
  static void CheckReferral();

  // --- the stand-in's device, per engine ----------------------------------------------------
  struct Device {
    std::optional<std::string> vendorId = std::string("0f6c2a9e-vendor-local");  // none: answer with an error
    std::string vendorIdError = "vendor id unavailable";
    int vendorIdScope = 1;
    bool answerAtOnce = true;      // false: keep the callback until Answer()
    bool failCalls = false;        // every call throws CallFailed
    std::vector<std::string> calls;  // the methods called, in order
    std::shared_ptr<IPluginCallback> pending;
  };
  static Device& CurrentDevice();
  // Delivers the held-back answer to the pending callback (from whichever thread calls).
  static void Answer(Device& device);
};

}  // namespace Platform
