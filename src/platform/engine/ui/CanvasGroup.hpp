#pragma once
// CanvasGroup: alpha, interactivity and raycast blocking for an object and everything below
// it. Groups combine through the hierarchy: alphas multiply, and interactable and
// blocksRaycasts hold only when every group above says so, up to and including the first
// group that ignores its parent groups. Disabled groups count for nothing.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/events/ICanvasRaycastFilter.hpp"

namespace Platform::UI {

class CanvasGroup final : public Behaviour, public ICanvasRaycastFilter {
 public:
  float alpha() const noexcept { return m_alpha; }
  void SetAlpha(float alpha);  // clamped to [0, 1]
  bool interactable() const noexcept { return m_interactable; }
  void SetInteractable(bool value);
  bool blocksRaycasts() const noexcept { return m_blocksRaycasts; }
  void SetBlocksRaycasts(bool value);
  bool ignoreParentGroups() const noexcept { return m_ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value);

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override { return m_blocksRaycasts; }

  // What the groups on the object and above it give it.
  static float EffectiveAlpha(const GameObject& object);
  static bool EffectiveInteractable(const GameObject& object);
  static bool EffectiveBlocksRaycasts(const GameObject& object);

 protected:
  void OnEnable() override { NotifyChanged(); }
  void OnDisable() override { NotifyChanged(); }
  void OnTransformParentChanged(bool worldPositionStays) override;

 private:
  // Tells the interface components at and below the object.
  void NotifyChanged();

  float m_alpha = 1.0f;
  bool m_interactable = true;
  bool m_blocksRaycasts = true;
  bool m_ignoreParentGroups = false;
};

}  // namespace Platform::UI
