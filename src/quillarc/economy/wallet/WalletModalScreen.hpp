#pragma once
// The wallet's overlay screen, opened from the wallet bar: it closes, or closes and opens the
// shop through the event its owner wires.

#include <functional>
#include <memory>

#include "kit/audio/ISound.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

class WalletModalScreen final : public SDKScreen {
 public:
  std::function<void()> _onOpenShopClicked;
  std::shared_ptr<Tessarine::Audio::ISound> _walletOutSound;

  void CloseModal();
  // The wallet is gone before the shop opens.
  void OpenShop();
};

}  // namespace Quillarc
