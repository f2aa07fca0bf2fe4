#pragma once
// The name label floating above a racer in a networked race: the name on a plate, an icon,
// and a distinct plate for members of the local player's party. It follows its racer without
// turning with it, faces the camera, and fades out as the local player's ship comes close so
// it never covers a nearby rival.

#include <memory>
#include <string>

#include "game/core/managers/IPartySystemListener.hpp"
#include "game/track/bots/IPlayerNametag.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/TextMesh.hpp"

namespace SKV {

class IPartySystem;
class NetworkedShip;

class PlayerNametag : public Platform::Behaviour,
                      public IPlayerNametag,
                      public Tessarine::Party::IPartySystemListener {
 public:
  void SetName(const std::string& name) override;
  void SetIcon(std::shared_ptr<const Platform::Sprite> sprite) override;
  void SetPartyMemberStyle(bool isPartyMember) override;
  void UpdateCamera() override;
  void UpdateCamera(Platform::Camera* camera) { m_cam = camera; }
  // The plate the racer's party membership asks for.
  void CheckPartyStyle();

  void OnUserJoinedParty(const PartyMember& member, const Party& party) override { CheckPartyStyle(); }
  void OnUserLeftParty(const PartyMember& member, const Party& party) override { CheckPartyStyle(); }
  void OnJoinedParty(const Party& party, Tessarine::Party::EJoinPartyReason reason) override { CheckPartyStyle(); }
  void OnLeftParty(const Party& party, Tessarine::Party::ELeavePartyReason reason) override { CheckPartyStyle(); }

  Platform::Ref<Platform::TextMesh> nameText;
  Platform::Ref<Platform::SpriteRenderer> background;
  Platform::Ref<Platform::SpriteRenderer> backgroundForPartyMember;
  Platform::Ref<Platform::SpriteRenderer> icon;
  Platform::Ref<Platform::SpriteRenderer> iconBackground;
  bool flipX = true;
  std::shared_ptr<Platform::Sprite> m_backgroundNotPartySprite;
  std::shared_ptr<Platform::Sprite> m_backgroundPartySprite;

  Platform::Vector3 offsetFromParent;
  Platform::Ref<Platform::Camera> m_cam;
  std::string m_name;
  Platform::Ref<NetworkedShip> networkedShip;
  Platform::Vector3 baseScale = Platform::Vector3::one;
  float alpha = 1.0f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetAlpha(float value);

  IPartySystem* m_partySystem = nullptr;
};

}  // namespace SKV
