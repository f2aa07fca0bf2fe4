/*
 * Shows spectator emotes as interface images that drift and fade out. CreateEmote finds the
 * picture, gets a bubble from the pool, sets its vertical direction and calls Init; after that the
 * bubble runs itself in its Update. A finished bubble deactivates its own game object, which is
 * the sign FreeBubble reads as idle.
 */
#include "game/presentation/emotes/GrabEmote_Spectate.hpp"

#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

// Init and Update use m_image unchecked, so an image is found or added here first.
void SpectateEmote::Awake() {
  if (!m_image) m_image = gameObject().GetComponent<Platform::UI::Image>();
  if (!m_image) m_image = &gameObject().AddComponent<Platform::UI::Image>();
}

void SpectateEmote::Init(std::shared_ptr<Platform::Sprite> picture, float x, float y) {
  if (m_active) return;
  m_active = true;
  Platform::UI::Image& image = *m_image;
  image.SetSprite(std::move(picture));
  Platform::Color colour = image.color();
  colour.a = 1.0f;
  image.SetColor(colour);
  transform().SetLocalPosition({x, y, 0.0f});
  // Integer draws exclude their upper end: -1, 0 or 1.
  const int side = Platform::Random::Range(-1, 2);
  // A side of 0 cancels the drift, so about one bubble in three moves straight; the others go left
  // or right at 40 to 50 units a second.
  m_moveXSpeed = Platform::Random::Range(kRandomMoveMin, kRandomMoveMax) * static_cast<float>(side);
}

void SpectateEmote::Update() {
  if (!m_active) return;
  const float dt = Platform::Time::deltaTime();
  transform().SetLocalPosition(transform().localPosition() +
                               Platform::Vector3(m_moveXSpeed, m_moveYSpeed * m_yDirection, 0.0f) * dt);
  Platform::UI::Image& image = *m_image;
  Platform::Color colour = image.color();
  // At the default rate of 1 a bubble lasts about a second and covers about 100 units vertically.
  colour.a -= m_fadeRate * dt;
  image.SetColor(colour);
  if (colour.a <= 0.0f) {
    // Cleared before the object goes back to the pool, because Init ignores a bubble that is still
    // marked active.
    m_active = false;
    gameObject().SetActive(false);
  }
}

SpectateEmote& GrabEmote_Spectate::FreeBubble() {
  for (const auto& pooled : m_emotePool) {
    SpectateEmote* bubble = pooled.Get();
    if (bubble && !bubble->gameObject().activeSelf()) {
      bubble->gameObject().SetActive(true);
      return *bubble;
    }
  }
  SpectateEmote* made = nullptr;
  if (m_emoteTemplate)
    if (Platform::GameObject* object = Instantiate(m_emoteTemplate, &transform(), false)) {
      made = object->GetComponent<SpectateEmote>();
      if (!made) made = &object->AddComponent<SpectateEmote>();
    }
  // Last resort, when there is no template or it gave no object. Whichever way the bubble was
  // made, it joins the pool for reuse.
  if (!made) made = &Platform::GameObject::Create("SpectateEmote", transform()).AddComponent<SpectateEmote>();
  m_emotePool.emplace_back(made);
  return *made;
}

void GrabEmote_Spectate::CreateEmote(EmoteItem::EMOTE emote, float x, float y) {
  const auto* emotes = GameManager::Get<Managers::IEmoteManager>();
  const auto definition = emotes ? emotes->GetEmote(emote) : nullptr;
  // Leaving before a bubble is taken matters: one activated without Init would never fade, so it
  // would never become idle again.
  if (!definition) return;
  SpectateEmote& bubble = FreeBubble();
  const auto* states = GameManager::Get<Managers::StateManager>();
  const auto state = states ? states->GetCurrentState().As<EGameplayState>() : std::nullopt;
  const bool racing = state && (*state == EGameplayState::Play || *state == EGameplayState::Placement);
  bubble.m_yDirection = racing ? -1.0f : 1.0f;
  bubble.Init(definition->render, x, y);
}

}  // namespace SKV
