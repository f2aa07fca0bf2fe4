#pragma once
// The wallet bar's opener: in the services' own registration app (or with no services root)
// a tap opens the wallet screen with the bar's animation and sound.

#include <memory>

#include "kit/audio/ISound.hpp"
#include "platform/engine/animation/FeedbackPlayer.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Quillarc {

class WalletBarHandler : public Platform::Behaviour {
 public:
  // --- editor-set ---
  Platform::Ref<Platform::FeedbackPlayer> _walletBackingPlayer;
  std::shared_ptr<Tessarine::Audio::ISound> _walletInSound;

  void OpenWalletModal();
};

}  // namespace Quillarc
