/*
 * Keeps a world-space tag parallel to the camera's view and plays a scale bounce on it. A press
 * that hits no interface element goes from OnPointerDown to TagPressed, which copies Data into the
 * popup's record, and then starts the bounce that Update advances frame by frame. Refresh and
 * TagPressed read Data as it stands, so it has to be filled before either runs.
 */
#include "game/ui/lobby/MenuNametag.hpp"

#include <algorithm>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/net/PeerText.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/physics2d/Collider2D.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

void MenuNametag::Update() {
  // The resting scale is taken before any bounce has touched the transform; read in mid-bounce,
  // the swollen size would become the size the tag returns to.
  if (!m_started) {
    m_started = true;
    m_cam = Platform::Camera::main();
    startingScale = transform().localScale();
    bounceCurve = UI::AnimationCurvesContainer::Instance().GetCurve(bounceCurveId);
  }
  const auto* states = GameManager::StateManager();
  // Outside the hub a bounce under way also stops, and goes on from the same animateTime on
  // return.
  if (!states || !states->IsInState(EMenusState::Hub)) return;
  if (const Platform::Camera* camera = m_cam.Get()) {
    const Platform::Transform& view = camera->transform();
    // Uses the camera's own axes, not the direction to its position, so tags at the screen's sides
    // are not turned inwards.
    transform().SetRotation(Platform::Quaternion::LookRotation(view.forward(), view.up()));
  } else {
    m_cam = Platform::Camera::main();
  }
  if (!animating) return;
  // animateTime is progress from 0 to 1, so animateRate is bounces per second: at 2 a bounce lasts
  // half a second. On reaching 1 the scale is set to startingScale itself, whatever value the
  // curve ends on.
  animateTime = std::min(animateTime + animateRate * Platform::Time::deltaTime(), 1.0f);
  if (animateTime >= 1.0f) {
    animating = false;
    transform().SetLocalScale(startingScale);
    return;
  }
  transform().SetLocalScale(startingScale * bounceCurve.Evaluate(animateTime));
}

void MenuNametag::SetInverted(bool inverted) {
  m_inverted = inverted;
  // Each pair is switched to opposite states, and a component is written to only when its state
  // differs.
  if (m_background && m_background->enabled() == inverted) m_background->SetEnabled(!inverted);
  if (m_background_invert && m_background_invert->enabled() != inverted) m_background_invert->SetEnabled(inverted);
  if (m_collider && m_collider->enabled() == inverted) m_collider->SetEnabled(!inverted);
  if (m_collider_inverted && m_collider_inverted->enabled() != inverted) m_collider_inverted->SetEnabled(inverted);
}

void MenuNametag::Refresh() {
  // The name is what the member published about itself: drawn as rich text, it must carry no
  // tags of its own.
  if (m_nameText) m_nameText->text = PeerText::DisplayName(Data.DisplayName);
  if (m_icon)
    if (const Quillarc::QuillarcSdk* services = Quillarc::QuillarcSdk::Instance())
      m_icon->SetSprite(services->GetAvatarSprite(Data.AvatarId));
}

void MenuNametag::OnPointerDown(Platform::UI::PointerEventData& eventData) {
  // A tap through an interface button belongs to the button.
  if (Platform::UI::EventSystem* events = Platform::UI::EventSystem::current()) {
    m_hits.clear();
    events->RaycastAll(eventData, m_hits);
    if (!m_hits.empty()) return;
  }
  TagPressed();
  // A press during a bounce still opens the popup but does not restart the movement.
  if (!animating) {
    animating = true;
    animateTime = 0.0f;
  }
}

void MenuNametag::TagPressed() {
  // Without stats there is no popup, though the caller still plays the bounce.
  if (!Data.HasStats) return;
  auto* ui = GameManager::Get<Managers::UIManager>();
  if (!ui) return;
  const auto* friends = GameManager::Get<Managers::IFriendManager>();
  const IPartySystem* party = GameManager::GetPartySystem();
  UI::PlayerInfoPopupData info;
  info.AvatarId = Data.AvatarId;
  info.CanonicalId = Data.UserId;
  info.DisplayName = Data.DisplayName;
  info.IsFriend = !Data.LocalPlayer && friends && friends->IsFriend(Data.UserId);
  info.IsLocalPlayer = Data.LocalPlayer;
  info.IsPartyMember = party && party->IsPartyMember(Data.UserId);
  info.Stats = Data.Stats;
  ui->ConfigureAndShowPlayerInfo(info);
}

}  // namespace SKV
