#include "game/presentation/PresentationSetup.hpp"

#include "game/net/NetworkedShip.hpp"
#include "game/net/visuals/OpponentAudioAttacher.hpp"
#include "game/presentation/audio/AudioManager.hpp"
#include "game/presentation/audio/ShipAudio.hpp"
#include "game/presentation/characters/ShipCharacterLogic.hpp"
#include "game/presentation/effects/ShipModelMotion.hpp"
#include "game/presentation/emotes/BotEmoteLogic.hpp"
#include "game/presentation/nametags/PlayerNametag.hpp"
#include "game/presentation/props/TrackSceneryBuilder.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/net/race/RacerTemplate.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/rendering/TextMesh.hpp"

namespace SKV {

namespace {
constexpr float kNametagLift = 1.6f;  // above the racer's centre

// The racer's name over it, on the racer's layer so that it shows wherever the racer does;
// the racer names it and shows it in a networked race, offline it switches itself off.
void AddNametag(Platform::GameObject& racer) {
  if (racer.GetComponentInChildren<PlayerNametag>(true)) return;
  Platform::GameObject& object = Platform::GameObject::Create("Nametag", racer.transform());
  object.SetLayer(racer.layer());
  object.transform().SetLocalPosition({0.0f, kNametagLift, 0.0f});
  auto& tag = object.AddComponent<PlayerNametag>();
  tag.nameText = &object.AddComponent<Platform::TextMesh>();
}

// The pilot the racer seats on its model, the model's shake for boosts and slow zones, its
// pitch in a slipstream, and the emotes it sends when a bot flies it.
void AddShipMotion(Platform::GameObject& racer) {
  if (!racer.GetComponent<ShipCharacterLogic>()) racer.AddComponent<ShipCharacterLogic>();
  if (!racer.GetComponent<BotEmoteLogic>()) racer.AddComponent<BotEmoteLogic>();
  if (!racer.GetComponent<Ship_Shake>()) racer.AddComponent<Ship_Shake>();
  if (!racer.GetComponent<SlipstreamShipModelIncline>()) racer.AddComponent<SlipstreamShipModelIncline>();
}
}  // namespace

void RegisterPresentation() {
  // The racers' layer is the one the results take out of the main camera's view, so that
  // the podium is not drawn through the racers.
  Platform::LayerMask::SetLayerName(RacerTemplate::kShipLayer, "Player");
  Managers::AudioManager::Register();
  RegisterTrackScenery();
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
    AddNametag(racer);
    AddShipMotion(racer);
  });
}

}  // namespace SKV
