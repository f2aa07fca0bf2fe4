#pragma once
// ScaleToFit: scales a child uniformly so that its natural size fits inside this element
// (FitInParent) or covers it (EnvelopeParent), less or plus the paddings. It rescales when
// enabled and whenever this element changes size, and, when asked, when the child itself
// changes size (taking that size as its new natural size).

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Rect.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

class ScaleToFit : public Platform::UI::UIBehaviour {
 public:
  AERORIG_NESTED_ENUM(RescaleMode, int, (FitInParent, 0), (EnvelopeParent, 1));

  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> _childTransform;
  bool _updateOnChildRectChange = false;
  RescaleMode _scaleMode = RescaleMode::FitInParent;
  float _verticalPadding = 0.0f;
  float _horizontalPadding = 0.0f;

  // The child's size taken as its natural size (its rect when this was created).
  Platform::Rect childStartingSize() const noexcept { return _childStartingSize; }
  void RescaleChild();

 protected:
  void Awake() override;
  void OnEnable() override { RescaleChild(); }
  void Update() override;
  void OnRectTransformDimensionsChange() override { RescaleChild(); }

 private:
  Platform::Rect _childStartingSize;
};
