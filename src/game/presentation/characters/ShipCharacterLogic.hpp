#pragma once
// Creates a racer's pilot from its character's definition and drives it every frame from the
// racer's state as this device sees it: the head turns to the rival directly ahead, the body
// leans with steering and speed, velocity jumps play impacts, an overtake may cheer, zones
// and boosts pull faces, and the finish celebrates.

#include <optional>

#include "game/net/visuals/IShipCharacterLogic.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class NetworkedShip;
class PlayerCharacter;

class ShipCharacterLogic : public Platform::Behaviour, public IShipCharacterLogic {
 public:
  Platform::GameObject* Pilot() const override { return m_createdObject.Get(); }
  std::optional<CharacterItem::CHARACTER> CreatedCharacter() const override;
  bool Initialised() const override { return m_initialised; }
  Platform::GameObject* AssignCharacter(CharacterItem::CHARACTER character) override;

  PlayerCharacter* GetCharacter() const { return m_createdCharacter.Get(); }
  void Celebrate();

  Platform::Ref<PlayerCharacter> m_createdCharacter;
  std::shared_ptr<const CharacterItem> m_characterOption;
  Platform::Ref<NetworkedShip> m_networkedShip;
  Platform::Ref<NetworkedShip> m_closestShip;
  Platform::Ref<NetworkedShip> m_shipAhead;
  float m_changeDelay = 0.0f;
  float m_overtakeAnimationDelay = 0.0f;
  bool m_celebrating = false;
  Platform::Vector3 m_lastVelocity;
  float m_collidecooldown = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Impacts(NetworkedShip& racer, PlayerCharacter& figure, float frame);
  void AnimationUpdate(NetworkedShip& racer, PlayerCharacter& figure, float frame);
  void Finish(NetworkedShip& racer);
  NetworkedShip* LookCandidate(NetworkedShip& racer);

  Platform::Ref<Platform::GameObject> m_createdObject;
  bool m_initialised = false;
};

}  // namespace SKV
