/*
 * Keeps a racer's name tag at a fixed offset from its ship, facing the camera, and fades it as the
 * local player's ship comes near. Start measures the offset, finds the ship and, in a networked
 * game, joins the party system's listeners; Update then places, turns and fades the tag each
 * frame. The setters write straight to the label and sprites and skip those that are unset.
 */
#include "game/presentation/nametags/PlayerNametag.hpp"

#include "game/core/managers/INetworkManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Vector3;

namespace {

bool Networked() {
  auto* network = GameManager::Get<Managers::INetworkManager>();
  return network && network->IsNetworked();
}

}  // namespace

void PlayerNametag::Awake() {
  const auto* onboarding = GameManager::Get<Managers::OnboardingManager>();
  if (onboarding && onboarding->IsInTutorialRace()) gameObject().SetActive(false);
}

void PlayerNametag::Start() {
  Platform::Transform* parent = transform().parent();
  // Without a parent there is nothing to follow or measure an offset from, so the tag removes
  // itself.
  if (!parent) {
    Destroy(&gameObject());
    return;
  }
  networkedShip = GetComponentInParent<NetworkedShip>(true);
  IPartySystem* party = GameManager::GetPartySystem();
  if (Networked() && networkedShip && party) {
    party->AddListener(this);
    // Set only after the listener was added, so OnDisable knows whether there is one to remove.
    m_partySystem = party;
  }
  // Taken once in world axes: a tag at (5, 2, 3) over a parent at (5, 0, 3) keeps (0, 2, 0)
  // however the ship turns later.
  offsetFromParent = transform().position() - parent->position();
  if (flipX) {
    Vector3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
  }
  m_cam = Platform::Camera::main();
  if (!Networked()) gameObject().SetActive(false);
  // Read after the flip, so baseScale holds the mirrored x.
  baseScale = transform().localScale();
}

void PlayerNametag::OnDisable() {
  // The party system may have gone first when the scene unloads: only a live one is told.
  if (m_partySystem && m_partySystem == GameManager::GetPartySystem()) m_partySystem->RemoveListener(this);
  m_partySystem = nullptr;
}

void PlayerNametag::SetName(const std::string& name) {
  m_name = name;
  if (Platform::TextMesh* label = nameText.Get()) label->text = name;
}

void PlayerNametag::SetIcon(std::shared_ptr<const Platform::Sprite> sprite) {
  if (Platform::SpriteRenderer* image = icon.Get())
    image->SetSprite(std::const_pointer_cast<Platform::Sprite>(std::move(sprite)));
}

void PlayerNametag::SetPartyMemberStyle(bool isPartyMember) {
  if (Platform::SpriteRenderer* plain = background.Get()) plain->SetEnabled(!isPartyMember);
  if (Platform::SpriteRenderer* party = backgroundForPartyMember.Get()) party->SetEnabled(isPartyMember);
}

// Update uses the cached camera, so a new main camera takes effect on the tag only after this
// call.
void PlayerNametag::UpdateCamera() { m_cam = Platform::Camera::main(); }

void PlayerNametag::CheckPartyStyle() {
  NetworkedShip* racer = networkedShip.Get();
  if (!racer) return;
  // A racer without an ID cannot be looked up in the party, so it gets the plain background.
  if (racer->BackendID.empty()) {
    SetPartyMemberStyle(false);
    return;
  }
  // m_partySystem is null offline and after a disable; the current party system is asked instead.
  IPartySystem* party = m_partySystem ? m_partySystem : GameManager::GetPartySystem();
  SetPartyMemberStyle(party && party->IsPartyMember(racer->BackendID));
}

void PlayerNametag::SetAlpha(float value) {
  // The colour is white with the given opacity, so a tint set on any of these parts is
  // overwritten.
  const Platform::Color colour(1.0f, 1.0f, 1.0f, value);
  if (Platform::TextMesh* label = nameText.Get()) label->color = colour;
  for (const auto* part : {&background, &backgroundForPartyMember, &icon, &iconBackground})
    if (Platform::SpriteRenderer* sprite = part->Get()) sprite->SetColor(colour);
  alpha = value;
}

void PlayerNametag::Update() {
  // 1. Follow the racer in world space, so its turns do not swing the tag.
  NetworkedShip* racer = networkedShip.Get();
  if (racer) {
    if (Platform::TextMesh* label = nameText.Get(); label && label->text != m_name) label->text = m_name;
    if (Platform::Transform* parent = transform().parent()) transform().SetPosition(parent->position() + offsetFromParent);
  }

  // 2. Face the camera.
  if (const Platform::Camera* camera = m_cam.Get()) {
    const Platform::Transform& view = camera->transform();
    // Aiming one step against the view direction sets the tag parallel to the screen. Aiming at
    // the camera's position would skew tags near the edges.
    transform().LookAt(transform().position() - view.forward(), view.up());
  }

  // 3. Fade out as the local player's ship comes near: invisible within 1 unit, opaque from 4.
  auto* ships = GameManager::Get<Managers::ShipManager>();
  NetworkedShip* local = ships ? ships->m_playerShip.Get() : nullptr;
  // The local player's own tag is left out, as its distance would be 0 and hide it for good.
  if (racer && local && racer != local) {
    const float distance = Vector3::Distance(racer->transform().position(), local->transform().position());
    // A distance of 2.5 gives (2.5 - 1) / 3 = 0.5. The comparison below skips recolouring while
    // the value is unchanged, such as for ships beyond 4 units.
    const float a = Platform::Mathf::Clamp01((distance - 1.0f) / 3.0f);
    if (a != alpha) SetAlpha(a);
  }
}

}  // namespace SKV
