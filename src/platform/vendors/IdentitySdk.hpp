#pragma once
// The identity service's SDK as the game starts it: an asynchronous check that the SDK's
// dependencies are present on the device, the SDK's default app, made on first use, and
// further apps made from option sets.
//
// IdentitySdk::Current() is the SDK in use: one per device's engine (by default an in-process
// LocalIdentitySdk each), so that the apps one device makes are never another's.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/vendors/IdentityApp.hpp"

namespace Platform {

// What the dependency check found; only Available (0) lets the SDK start.
AERORIG_ENUM(IdentityDependencyStatus, int, (Available, 0), (UnavailableMissing, 1),
             (UnavailableUpdateRequired, 2), (UnavailableOther, 3));


class IIdentitySdk {
 public:
  using CheckCallback = std::function<void(IdentityDependencyStatus status)>;

  virtual ~IIdentitySdk() = default;
  // Starts the check; onChecked is called once, later, on the main thread.
  virtual void CheckDependencies(CheckCallback onChecked) = 0;
  // The default app, made on the first call.
  virtual IdentityApp& DefaultApp() = 0;
  // A further app made from the options under that name (an existing one of that name is
  // replaced), kept by the SDK for the rest of the run.
  virtual IdentityApp& CreateApp(std::string name, IdentityAppOptions options) = 0;
};

class IdentitySdk {
 public:
  // The current engine's SDK (outside any engine, the process's).
  static IIdentitySdk& Current();
  // Inside an engine: that engine's SDK. Outside any: the SDK every engine that has none yet
  // starts with. Null goes back to a fresh local SDK.
  static void SetCurrent(std::shared_ptr<IIdentitySdk> sdk);
};

}  // namespace Platform
