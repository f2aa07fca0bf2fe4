/*
 * Derives a scale factor and a pixels-per-unit value from the chosen mode and pushes both into the
 * Canvas on the same object. Each setter stores its value and ends in Handle(), which recomputes
 * everything from the fields, so setters may be called in any order. While the scaler is inactive
 * they only store, and OnEnable applies the result. OnDisable puts fixed defaults back.
 */
#include "platform/engine/ui/CanvasScaler.hpp"

#include <cmath>

#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/device/Screen.hpp"

namespace Platform::UI {

Canvas* CanvasScaler::canvas() const { return GetComponent<Canvas>(); }

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  m_mode = mode;
  Handle();
}
void CanvasScaler::SetScaleFactor(float factor) {
  // The floor of 0.01 keeps a zero or negative factor from collapsing or mirroring the canvas.
  m_scaleFactor = Mathf::Max(0.01f, factor);
  Handle();
}
void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  m_referenceResolution = resolution;
  Handle();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
  m_matchMode = mode;
  Handle();
}
void CanvasScaler::SetMatchWidthOrHeight(float match) {
  m_match = Mathf::Clamp01(match);
  Handle();
}
void CanvasScaler::SetPhysicalUnit(Unit unit) {
  m_unit = unit;
  Handle();
}
void CanvasScaler::SetFallbackScreenDPI(float dpi) {
  m_fallbackDpi = dpi;
  Handle();
}
void CanvasScaler::SetReferencePixelsPerUnit(float value) {
  m_referencePixelsPerUnit = value;
  Handle();
}

void CanvasScaler::Handle() {
  Canvas* target = canvas();
  if (!IsActive() || !target || !target->isRootCanvas()) return;
  // A world-space canvas keeps whatever factor it had, since the screen's size says nothing about
  // it.
  if (target->renderMode() == RenderMode::WorldSpace) return;
  float factor = m_scaleFactor;
  float pixelsPerUnit = m_referencePixelsPerUnit;
  float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  switch (m_mode) {
    case ScaleMode::ConstantPixelSize:
      break;
    case ScaleMode::ScaleWithScreenSize: {
      // The tiny lower bound avoids dividing by zero when a reference side is 0 or negative.
      float wide = width / Mathf::Max(m_referenceResolution.x, 1e-5f);
      float high = height / Mathf::Max(m_referenceResolution.y, 1e-5f);
      switch (m_matchMode) {
        case ScreenMatchMode::MatchWidthOrHeight:
          // Blending logarithms gives a geometric mean, so doubling one side and halving the other
          // cancel out. A 1920x1080 screen over 800x600 has ratios 2.4 and 1.8; a match of 0.5
          // gives about 2.08.
          factor = std::pow(2.0f, Mathf::LerpUnclamped(std::log2(wide), std::log2(high), m_match));
          break;
        case ScreenMatchMode::Expand:
          factor = Mathf::Min(wide, high);
          break;
        case ScreenMatchMode::Shrink:
          factor = Mathf::Max(wide, high);
          break;
      }
      break;
    }
    case ScaleMode::ConstantPhysicalSize: {
      float dpi = Screen::dpi() > 0.0f ? Screen::dpi() : m_fallbackDpi;
      float dots = 72.0f;
      switch (m_unit) {
        case Unit::Centimeters: dots = 2.54f; break;
        case Unit::Millimeters: dots = 25.4f; break;
        case Unit::Inches: dots = 1.0f; break;
        case Unit::Points: dots = 72.0f; break;
        case Unit::Picas: dots = 6.0f; break;
      }
      factor = dpi / dots;
      // Moves opposite to the unit's size: at 96 dpi with points the factor is 96 / 72 = 1.33, and
      // a reference of 100 becomes 100 * 72 / 96 = 75.
      pixelsPerUnit = m_referencePixelsPerUnit * dots / 96.0f;
      break;
    }
  }
  target->SetReferencePixelsPerUnit(pixelsPerUnit);
  target->SetScaleFactor(factor);
}

void CanvasScaler::OnEnable() {
  m_screenChanged = Screen::configurationChanged().Add([this](const ScreenConfiguration&) { Handle(); });
  Handle();
}

void CanvasScaler::OnDisable() {
  Screen::configurationChanged().Remove(m_screenChanged);
  if (Canvas* target = canvas()) {
    target->SetScaleFactor(1.0f);
    target->SetReferencePixelsPerUnit(100.0f);
  }
}

}  // namespace Platform::UI
