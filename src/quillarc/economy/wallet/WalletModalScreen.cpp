/*
 * Plays the closing sound if both it and the screen manager exist, then pops the screen; OpenShop
 * does this before calling the owner's callback.
 */
#include "quillarc/economy/wallet/WalletModalScreen.hpp"

#include "kit/audio/AudioManager.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

void WalletModalScreen::CloseModal() {
  if (_walletOutSound)
    if (ScreenManager* screens = ScreenManager::Instance())
      _walletOutSound->Play(Tessarine::Audio::AudioManager::Instance(), screens->transform().position());
  PopScreen();
}

void WalletModalScreen::OpenShop() {
  CloseModal();
  if (_onOpenShopClicked) _onOpenShopClicked();
}

}  // namespace Quillarc
