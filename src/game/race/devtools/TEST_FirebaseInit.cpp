/*
 * Checks the identity SDK's dependencies at start and opens its default app only if they are
 * available, logging either outcome. A separate method throws on demand.
 */
#include "game/race/devtools/TEST_FirebaseInit.hpp"

#ifndef NDEBUG

#include <stdexcept>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/vendors/IdentitySdk.hpp"

namespace SKV {

void TEST_FirebaseInit::Start() {
  // The SDK answers on the main thread; the answer touches nothing of this component.
  Platform::IdentitySdk::Current().CheckDependencies([](Platform::IdentityDependencyStatus status) {
    // The default app is asked for only after the check has passed; any other status is logged by
    // name and nothing further is started.
    if (status == Platform::IdentityDependencyStatus::Available) {
      Platform::IdentitySdk::Current().DefaultApp();
      Platform::Console::Log("Firebase Initialized successfully!");
    } else {
      Platform::Console::LogError("Could not resolve all Firebase dependencies: " +
                                  Platform::EnumName(status));
    }
  });
}

// Nothing here catches the exception, so it passes on to whoever called.
void TEST_FirebaseInit::TriggerTestCrash() { throw std::runtime_error("This is a test crash."); }

}  // namespace SKV

#endif
