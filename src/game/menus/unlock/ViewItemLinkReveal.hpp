#pragma once
// The way from a link to view an item (the card forge's, once the back-end granted the item)
// to its reveal: the first-time flow's popup and the services' overlay screens close, the
// loading notice waits, for at most ten seconds, until the player's unlocks hold the item,
// then a hub or a garage covers the screen and goes to the unlock state with the item queued
// for the reveal. A link for another account than the signed-in one ends the wait with the
// wrong-account answer; one that comes before the profile is loaded waits for it to know.
// It sits in the hub's scene: a link opened during a race has nothing to reveal into.

#include <string>

#include "game/core/root/ManagerRef.hpp"
#include "game/party/IMessageManager.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class ViewItemLinkReveal : public Platform::Behaviour, public Managers::IMessageManagerListener {
 public:
  static constexpr float kInventoryWait = 10.0f;

  void OnViewItemDeepLinkEvent(const std::string& itemId, const std::string& accountId) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void WaitEnded(const std::string& itemId, const std::string& accountId);

  // The root can let its managers go before the canvas goes.
  ManagerRef<Managers::IMessageManager> m_messages;
};

}  // namespace SKV
