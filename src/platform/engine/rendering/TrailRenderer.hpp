#pragma once
// TrailRenderer: the engine's own trail behind a moving object, drawn for `time` seconds with
// a width curve and a colour gradient. Nothing draws headless; the settings are kept for
// whoever reads them, and Clear counts the clears.

#include <memory>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/core/Component.hpp"
#include "platform/engine/rendering/Material.hpp"

namespace Platform {

class TrailRenderer final : public Component {
 public:
  bool enabled() const noexcept { return m_enabled; }
  void SetEnabled(bool enabled) noexcept { m_enabled = enabled; }
  bool emitting() const noexcept { return m_emitting; }
  void SetEmitting(bool emitting) noexcept { m_emitting = emitting; }
  // Seconds a point of the trail lives.
  float time() const noexcept { return m_time; }
  void SetTime(float seconds) noexcept { m_time = seconds; }
  const AnimationCurve& widthCurve() const noexcept { return m_widthCurve; }
  void SetWidthCurve(const AnimationCurve& curve) { m_widthCurve = curve; }
  const Gradient& colorGradient() const noexcept { return m_colorGradient; }
  void SetColorGradient(const Gradient& gradient) { m_colorGradient = gradient; }
  const std::shared_ptr<Material>& sharedMaterial() const noexcept { return m_material; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
  void Clear() noexcept { ++m_clearCount; }
  int clearCount() const noexcept { return m_clearCount; }

 private:
  std::shared_ptr<Material> m_material;
  AnimationCurve m_widthCurve;
  Gradient m_colorGradient;
  float m_time = 5.0f;
  int m_clearCount = 0;
  bool m_emitting = true;
  bool m_enabled = true;
};

}  // namespace Platform
