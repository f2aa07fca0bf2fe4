/*
 * Awake records the shadows' starting colours and gathers canvas groups from this object up to the
 * root; Update multiplies the groups' alphas and blends toward colourWhenAlphaZero. Blending from
 * the recorded colours, not the current ones, keeps a fade from compounding frame after frame.
 */
#include "kit/uikit/effects/DropShadowTransitionWithAlpha.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Transform.hpp"

using namespace Platform;
using namespace Platform::UI;

void DropShadowTransitionWithAlpha::Awake() {
  if (Shadow* shadow = GetComponent<Shadow>()) {
    _dropShadow = shadow;
    _dropShadowColour = shadow->effectColor();
  }
  if (SoftShadow* soft = GetComponent<SoftShadow>()) {
    _softShadow = soft;
    _softShadowColour = soft->color();
  }
  for (const Transform* node = &transform(); node; node = node->parent())
    for (CanvasGroup* group : node->gameObject().GetComponents<CanvasGroup>()) _canvasGroups.emplace_back(group);
}

void DropShadowTransitionWithAlpha::Update() {
  if (_canvasGroups.empty()) return;
  float alpha = 1.0f;
  // Two groups at 0.5 give 0.25, a quarter of the way from colourWhenAlphaZero to the recorded
  // colour; a group that is gone counts as 1.
  for (const Ref<CanvasGroup>& group : _canvasGroups)
    if (const CanvasGroup* present = group.Get()) alpha *= present->alpha();
  if (Mathf::Approximately(alpha, 1.0f)) return;
  const float t = Mathf::Clamp01(alpha);
  if (Shadow* shadow = _dropShadow.Get()) shadow->SetEffectColor(Color::Lerp(colourWhenAlphaZero, _dropShadowColour, t));
  if (SoftShadow* soft = _softShadow.Get()) soft->SetColor(Color::Lerp(colourWhenAlphaZero, _softShadowColour, t));
}
