/*
 * Shows each emote as a sprite over a ship for one second. CreateEmote looks up the picture, takes
 * an idle bubble or grows the pool, and starts it at zero scale. Update then derives scale,
 * opacity and height from the bubble's age, while LateUpdate copies the ship's x and z, so the two
 * never write the same axis.
 */
#include "game/presentation/emotes/GrabEmote_Game.hpp"

#include <algorithm>

#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/tween/Ease.hpp"

namespace SKV {

using Platform::Mathf;

namespace {
const Managers::IEmoteManager* Emotes() {
  return GameManager::Get<Managers::IEmoteManager>();
}
}  // namespace

// The bubble returned has a sprite, so CreateEmote uses it unchecked, and it stays idle until the
// caller sets IsActive. The reference points into the vector: a later call that grows the pool can
// invalidate it.
GrabEmote_Game::InGameEmote& GrabEmote_Game::FreeBubble() {
  for (InGameEmote& bubble : m_InGameEmotes)
    if (!bubble.IsActive && bubble.Sprite) return bubble;
  Platform::Transform* parent = m_inGameEmoteParent ? m_inGameEmoteParent.Get() : &transform();
  Platform::GameObject& object = Platform::GameObject::Create("InGameEmote", *parent);
  auto& sprite = object.AddComponent<Platform::SpriteRenderer>();
  if (!m_InGameEmotes.empty() && m_InGameEmotes.front().Sprite) {
    const Platform::SpriteRenderer& first = *m_InGameEmotes.front().Sprite;
    sprite.SetColor(first.color());
    object.transform().SetLocalScale(first.transform().localScale());
  }
  InGameEmote bubble;
  bubble.Sprite = &sprite;
  m_InGameEmotes.push_back(bubble);
  return m_InGameEmotes.back();
}

void GrabEmote_Game::CreateEmote(EmoteItem::EMOTE emote, Platform::Transform* parent) {
  const Managers::IEmoteManager* emotes = Emotes();
  const auto definition = emotes ? emotes->GetEmote(emote) : nullptr;
  if (!definition) return;
  // Idle bubbles count too, so the newest is drawn above the whole pool: with orders 1, 2 and 5
  // present, the next gets 6.
  int highest = 0;
  for (const InGameEmote& other : m_InGameEmotes)
    if (other.Sprite) highest = std::max(highest, other.Sprite->sortingOrder());
  InGameEmote& bubble = FreeBubble();
  Platform::SpriteRenderer& sprite = *bubble.Sprite;
  sprite.SetSprite(definition->render);
  sprite.SetSortingOrder(std::max(highest + 1, 1));
  Platform::Color colour = sprite.color();
  colour.a = 1.0f;
  sprite.SetColor(colour);
  const Platform::Vector3 at = parent ? parent->position() : Platform::Vector3::zero;
  sprite.transform().SetPosition(at + Platform::Vector3(0.0f, kStartHeight, 0.0f));
  sprite.transform().SetLocalScale(Platform::Vector3::zero);
  bubble.Parent = parent;
  bubble.startY = at.y + kStartHeight;
  bubble.age = 0.0f;
  bubble.IsActive = true;
}

void GrabEmote_Game::Update() {
  // The bubble's animation runs on unscaled time: a paused race still shows it out.
  const float dt = Platform::Time::unscaledDeltaTime();
  for (InGameEmote& bubble : m_InGameEmotes) {
    if (!bubble.IsActive || !bubble.Sprite) continue;
    bubble.age += dt;
    Platform::SpriteRenderer& sprite = *bubble.Sprite;
    // Capping the age holds the curve at its end value after kPopTime, so the bubble overshoots,
    // settles and then keeps its size. The negative x below mirrors the picture.
    const float pop = Platform::Tweening::EaseEvaluate(Platform::Tweening::Ease::OutBack, std::min(bubble.age, kPopTime),
                                                       kPopTime, kPopOvershoot);
    sprite.transform().SetLocalScale(Platform::Vector3(-0.2f, 0.2f, 0.2f) * pop);
    Platform::Color colour = sprite.color();
    // Opaque until 0.25 s, half faded at 0.625 s and clear at 1 s. Delay plus fade time equals
    // kRiseTime, and nothing else hides an idle bubble, so these constants must change together.
    colour.a = 1.0f - Mathf::Clamp01((bubble.age - kFadeDelay) / kFadeTime);
    sprite.SetColor(colour);
    Platform::Vector3 position = sprite.transform().position();
    // kRiseTo is a world height, not a distance above the ship: from a ship at y = 0 the bubble
    // goes from 0.5 through 1.5 to 2.5.
    position.y = bubble.startY + (kRiseTo - bubble.startY) * Mathf::Clamp01(bubble.age / kRiseTime);
    sprite.transform().SetPosition(position);
    if (bubble.age >= kRiseTime) bubble.IsActive = false;
  }
}

void GrabEmote_Game::LateUpdate() {
  for (InGameEmote& bubble : m_InGameEmotes) {
    // A bubble created without a parent keeps the x and z it started with.
    if (!bubble.IsActive || !bubble.Sprite || !bubble.Parent) continue;
    const Platform::Vector3 ship = bubble.Parent->position();
    Platform::Vector3 position = bubble.Sprite->transform().position();
    position.x = ship.x;
    position.z = ship.z;
    bubble.Sprite->transform().SetPosition(position);
  }
}

}  // namespace SKV
