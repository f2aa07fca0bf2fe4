/*
 * Draws the wipe value it is given through the image's material and the canvas group. Setup has to
 * run first, as it finds the material, rectangle and group the other methods use.
 */
#include "game/ui/transitions/TransitionOverlay.hpp"

#include "platform/engine/math/Quaternion.hpp"

namespace SKV::UI {

void TransitionOverlay::Setup(const TransitionConfig& config) {
  _config = config;
  if (Platform::UI::Image* image = img.Get()) {
    _mat = image->material();
    _rect = &image->rectTransform();
  }
  _group = GetComponent<Platform::UI::CanvasGroup>();
}

void TransitionOverlay::SetFlipState(bool transitionIn) {
  if (Platform::UI::RectTransform* rect = _rect.Get())
    rect->transform().SetRotation(Platform::Quaternion::Euler({0.0f, 0.0f, transitionIn ? -45.0f : 135.0f}));
}

void TransitionOverlay::UpdateCanvas(float value) {
  m_shown = value;
  // The curve shapes only the picture; visibility and touch blocking follow the raw value, so a
  // curve still at 0 does not let touches through.
  if (_mat) _mat->SetFloat("_TransitionLerp", _config.Curve.Evaluate(value));
  if (Platform::UI::CanvasGroup* group = _group.Get()) {
    const bool shown = value > 0.0f;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
  }
}

}  // namespace SKV::UI
