/*
 * Opens the wallet screen, then plays the bar's feedback and sound. Both follow the push, so a
 * push that throws leaves them unplayed.
 */
#include "quillarc/root/widgets/WalletBarHandler.hpp"

#include <exception>

#include "platform/engine/core/Console.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/widgets/AudioCueManager.hpp"

namespace Quillarc {

void WalletBarHandler::OpenWalletModal() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (root && !root->IsRegistrationApp()) return;
  try {
    ScreenManager* screens = ScreenManager::Instance();
    // The throw lands in the catch below, so a missing manager is logged like a failed push and
    // does not reach the caller.
    if (!screens) throw std::runtime_error("no overlay screen manager");
    screens->PushScreen(ScreenType::Wallet, nullptr, nullptr, "push");
    if (_walletBackingPlayer) _walletBackingPlayer->PlayFeedbacks();
    if (_walletInSound) PlayServicesSound(*_walletInSound);
  } catch (const std::exception& e) {
    Platform::Console::LogError(
        Framework::FormatComposite("[WalletBarHandler] Failed to open wallet modal. \nException: {0}", std::string(e.what())));
  }
}

}  // namespace Quillarc
