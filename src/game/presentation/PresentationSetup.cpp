#include "game/presentation/PresentationSetup.hpp"

#include "game/net/NetworkedShip.hpp"
#include "game/net/visuals/OpponentAudioAttacher.hpp"
#include "game/presentation/audio/AudioManager.hpp"
#include "game/presentation/audio/ShipAudio.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/net/race/RacerTemplate.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV {

void RegisterPresentation() {
  Managers::AudioManager::Register();
  OpponentAudioAttacher::Register([](NetworkedShip& racer) {
    Ship* ship = racer.shipControl.Get();
    if (!ship) return false;
    if (!ship->gameObject().GetComponent<OpponentShipAudio>())
      ship->gameObject().AddComponent<OpponentShipAudio>().ship = &racer;
    return true;
  });
  // The player's engine sounds ride on every racer's ship; they sound only for the player.
  RacerTemplate::SetPresentationParts([](Platform::GameObject& racer) {
    if (!racer.GetComponent<ShipAudio>()) racer.AddComponent<ShipAudio>();
  });
}

}  // namespace SKV
