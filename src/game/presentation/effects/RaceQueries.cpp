/*
 * Answers questions about the race from the managers and the racer at the moment of the call, and
 * keeps no state. A missing manager, racer or ability gives a plain default, so callers need no
 * null checks of their own.
 */
#include "game/presentation/effects/RaceQueries.hpp"

#include "game/core/managers/INetworkManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV::RaceQueries {

bool IsNetworked() {
  const auto* network = GameManager::Get<Managers::INetworkManager>();
  return network && network->IsNetworked();
}

bool IsBoosting(const NetworkedShip* racer) { return racer && IsBoosting(racer, IsNetworked()); }

bool IsBoosting(const NetworkedShip* racer, bool networked) {
  if (!racer) return false;
  if (networked) return racer->IsBoostActive();
  // Offline, the ability decides whenever the racer has one; the racer's own flag counts only
  // without it.
  const BoostAbility_PlayerAssist* boost = racer->BoostAbility.Get();
  return boost ? boost->BoostActive() : racer->IsBoostActive_Offline;
}

bool InSlipstream(const NetworkedShip* racer) {
  const ShipSlipstream* slipstream = racer ? racer->slipstreamAbility.Get() : nullptr;
  return slipstream && slipstream->InSlipstream();
}

float GameSpeed() {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  return ships ? ships->GameSpeed : 1.0f;
}

NetworkedShip* RootRacer(Platform::Component& component) {
  // The root is tried first, so a racer there wins over one nearer to the component.
  if (auto* racer = component.transform().root().gameObject().GetComponent<NetworkedShip>()) return racer;
  return component.gameObject().GetComponentInParent<NetworkedShip>(true);
}

}  // namespace SKV::RaceQueries
