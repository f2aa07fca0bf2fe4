#pragma once
// The interface stand-in (namespace Platform::UI): canvases, rect transforms, graphics,
// texts, controls, layout and the event system, as retained trees whose state tests read
// and whose pointer events tests inject. Nothing is drawn; where things end up is computed
// for real (anchors, layout groups, fitters), so a test can read every element's rect and
// world corners after a layout pass.
//
// UIBehaviour: the base of the interface components. Adding one to an object adds the
// object's RectTransform when it has none, and it hears about the rectangle's size and the
// canvas groups above it changing.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {

class RectTransform;

class UIBehaviour : public Behaviour {
 public:
  RectTransform& rectTransform() const;
  // Enabled on an object active in the hierarchy (and awoken).
  bool IsActive() const noexcept { return isActiveAndEnabled(); }

 protected:
  UIBehaviour() = default;

  void OnAttached() override;
  // The object's rect changed size or place around its pivot.
  virtual void OnRectTransformDimensionsChange() {}
  // A canvas group on this object or above it changed, came or went.
  virtual void OnCanvasGroupChanged() {}

 private:
  friend class RectTransform;
  friend class CanvasGroup;

  mutable Ref<RectTransform> m_rectTransform;
};

}  // namespace Platform::UI
