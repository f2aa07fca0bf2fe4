#pragma once
// CanvasScaler: sets its canvas's scale factor so the interface keeps its size across
// screens. It re-applies whenever the screen or one of its settings changes.
//   ConstantPixelSize      scaleFactor as set
//   ScaleWithScreenSize    against referenceResolution: MatchWidthOrHeight blends the width
//                          and height ratios logarithmically by matchWidthOrHeight (0 width,
//                          1 height); Expand takes the smaller ratio, Shrink the larger
//   ConstantPhysicalSize   screen dpi (fallbackScreenDPI when 0) over the unit's dots
// Only root canvases are scaled.

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {

class Canvas;

class CanvasScaler final : public UIBehaviour {
 public:
  AERORIG_NESTED_ENUM(ScaleMode, int, (ConstantPixelSize, 0), (ScaleWithScreenSize, 1), (ConstantPhysicalSize, 2));
  AERORIG_NESTED_ENUM(ScreenMatchMode, int, (MatchWidthOrHeight, 0), (Expand, 1), (Shrink, 2));
  AERORIG_NESTED_ENUM(Unit, int, (Centimeters, 0), (Millimeters, 1), (Inches, 2), (Points, 3), (Picas, 4));

  ScaleMode uiScaleMode() const noexcept { return m_mode; }
  void SetUiScaleMode(ScaleMode mode);
  float scaleFactor() const noexcept { return m_scaleFactor; }
  void SetScaleFactor(float factor);
  Vector2 referenceResolution() const noexcept { return m_referenceResolution; }
  void SetReferenceResolution(Vector2 resolution);
  ScreenMatchMode screenMatchMode() const noexcept { return m_matchMode; }
  void SetScreenMatchMode(ScreenMatchMode mode);
  float matchWidthOrHeight() const noexcept { return m_match; }
  void SetMatchWidthOrHeight(float match);
  Unit physicalUnit() const noexcept { return m_unit; }
  void SetPhysicalUnit(Unit unit);
  float fallbackScreenDPI() const noexcept { return m_fallbackDpi; }
  void SetFallbackScreenDPI(float dpi);
  float referencePixelsPerUnit() const noexcept { return m_referencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float value);

  // Applies the mode to the canvas now.
  void Handle();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Canvas* canvas() const;

  ScaleMode m_mode = ScaleMode::ConstantPixelSize;
  float m_scaleFactor = 1.0f;
  Vector2 m_referenceResolution{800.0f, 600.0f};
  ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
  float m_match = 0.0f;
  Unit m_unit = Unit::Points;
  float m_fallbackDpi = 96.0f;
  float m_referencePixelsPerUnit = 100.0f;
  EventHandle m_screenChanged;
};

}  // namespace Platform::UI
