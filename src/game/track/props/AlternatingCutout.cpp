/*
 * Runs a cycle over the cutouts with one timer and the index of the current one. Whether the
 * current cutout's collider is on is the phase itself: off means announced, on means live. Update
 * first moves the phase on, then sets the current sprite's alpha, then fades the dark ones, and
 * last colours the signs from the resulting alphas, so that order matters. The turn passes on only
 * from a live cutout, so each one needs a collider.
 */
#include "game/track/props/AlternatingCutout.hpp"

#include <cmath>

#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Color;
using Platform::Mathf;

namespace {

Platform::GameObject* At(const std::vector<Platform::Ref<Platform::GameObject>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

}  // namespace

// The first cutout gets a full announcement too.
void AlternatingCutout::Start() { timer = swapTime; }

// The pointer leads into m_parts, whose elements may move when it grows, so use it at once and
// don't keep it.
const AlternatingCutout::Parts* AlternatingCutout::PartsOf(int index) const {
  Platform::GameObject* cutout = At(cutouts, index);
  if (!cutout) return nullptr;
  if (m_parts.size() < cutouts.size()) m_parts.resize(cutouts.size());
  Parts& parts = m_parts[static_cast<std::size_t>(index)];
  if (parts.object.Get() != cutout || parts.components != cutout->componentsVersion()) {
    parts.object = cutout;
    parts.collider = cutout->GetComponent<Platform::Collider>();
    parts.sprite = cutout->GetComponent<Platform::SpriteRenderer>();
    parts.components = cutout->componentsVersion();
  }
  return &parts;
}

float AlternatingCutout::Alpha(int index) const {
  const Parts* parts = PartsOf(index);
  const Platform::SpriteRenderer* sprite = parts ? parts->sprite.Get() : nullptr;
  return sprite ? sprite->color().a : 0.0f;
}

bool AlternatingCutout::IsLive(int index) const {
  const Parts* parts = PartsOf(index);
  const Platform::Collider* collider = parts ? parts->collider.Get() : nullptr;
  return collider && collider->enabled();
}

void AlternatingCutout::SetLive(int index, bool live) {
  const Parts* parts = PartsOf(index);
  if (Platform::Collider* collider = parts ? parts->collider.Get() : nullptr) collider->SetEnabled(live);
}

void AlternatingCutout::SetAlpha(int index, float alpha) {
  const Parts* parts = PartsOf(index);
  if (Platform::SpriteRenderer* sprite = parts ? parts->sprite.Get() : nullptr) {
    Color colour = sprite->color();
    colour.a = alpha;
    sprite->SetColor(colour);
  }
}

void AlternatingCutout::Update() {
  const int count = static_cast<int>(cutouts.size());
  if (count == 0) return;
  if (count == 1) {
    // A single cutout has nothing to alternate with and is just kept active.
    if (Platform::GameObject* only = cutouts[0].Get()) only->SetActive(true);
    return;
  }
  if (current < 0 || current >= count) current = 0;
  const float dt = Platform::Time::deltaTime();

  timer -= dt;
  bool switched = false;
  if (timer <= 0.0f) {
    if (IsLive(current)) {
      SetLive(current, false);
      // Set to 0 outright: the fade below only approaches 0, and the sign would stay in its first
      // colour for as long as any alpha was left.
      SetAlpha(current, 0.0f);
      current = (current + 1) % count;
      timer = swapTime;
      switched = true;
    } else {
      SetLive(current, true);
      timer = stayTime;
    }
  }
  if (!switched) {
    if (IsLive(current)) {
      SetAlpha(current, 1.0f);
    } else {
      // With a swapTime of 1 and 0.25 left, p is 0.75 to the power 1.5, about 0.65, and the alpha
      // about 0.21. A swapTime of 0 would divide by zero, so it counts as fully announced.
      const float p = swapTime > 0.0f ? std::pow(Mathf::Max(0.0f, 1.0f - timer / swapTime), 1.5f) : 1.0f;
      SetAlpha(current, Mathf::Clamp(p * 0.33f, 0.0f, 0.33f));
    }
  }

  const float fade = Mathf::Min(1.0f, 10.0f * dt);
  // This takes in the announced cutout as well, but its alpha is set afresh each frame, so the
  // fade doesn't build up there.
  for (int i = 0; i < count; ++i)
    if (!IsLive(i)) SetAlpha(i, Mathf::Lerp(Alpha(i), 0.0f, fade));

  for (int i = 0; i < static_cast<int>(signs.size()); ++i) {
    Platform::TextMesh* sign = signs[i].Get();
    if (!sign) continue;
    const float alpha = Alpha(i);
    // An announced sprite stays at or below 0.33 and a live one is at 1, so 0.5 tells the two
    // apart.
    const Color goal = alpha <= 0.0f ? offColor : (alpha <= 0.5f ? onColor1 : onColor2);
    sign->color = Color::Lerp(sign->color, goal, fade);
  }
}

}  // namespace SKV
