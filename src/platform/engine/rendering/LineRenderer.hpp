#pragma once
// LineRenderer: a strip through a list of points with a material and a width. Nothing draws
// headless; the points, widths and material are kept for whoever reads them. A line that
// follows something else's state (a trail) is filled only when it is read: its keeper gives
// the fill once and marks the line changed each frame, and a frame nobody draws costs nothing.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/core/Component.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class LineRenderer final : public Component {
 public:
  bool enabled() const noexcept { return m_enabled; }
  void SetEnabled(bool enabled) noexcept { m_enabled = enabled; }

  // Null while none is assigned.
  const std::shared_ptr<Material>& sharedMaterial() const {
    Fill();
    return m_material;
  }
  void SetSharedMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

  float startWidth() const noexcept { return m_startWidth; }
  void SetStartWidth(float width) noexcept { m_startWidth = width; }
  float endWidth() const noexcept { return m_endWidth; }
  void SetEndWidth(float width) noexcept { m_endWidth = width; }
  float widthMultiplier() const noexcept { return m_widthMultiplier; }
  void SetWidthMultiplier(float multiplier) noexcept { m_widthMultiplier = multiplier; }

  // A new count keeps the points it still covers; new points are at the origin.
  int positionCount() const {
    Fill();
    return static_cast<int>(m_positions.size());
  }
  void SetPositionCount(int count) { m_positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0u); }
  // Indexes outside the count are ignored (set) or read as zero (get).
  void SetPosition(int index, Vector3 position) noexcept {
    if (index >= 0 && static_cast<std::size_t>(index) < m_positions.size())
      m_positions[static_cast<std::size_t>(index)] = position;
  }
  Vector3 GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? m_positions[static_cast<std::size_t>(index)] : Vector3::zero;
  }
  // Sets as many points as both the count and the list hold.
  void SetPositions(std::span<const Vector3> positions) noexcept {
    const std::size_t n = positions.size() < m_positions.size() ? positions.size() : m_positions.size();
    for (std::size_t i = 0; i < n; ++i) m_positions[i] = positions[i];
  }
  std::span<const Vector3> positions() const {
    Fill();
    return m_positions;
  }

  // The width along the line (0 at its first point, 1 at its last) and its colours.
  const AnimationCurve& widthCurve() const {
    Fill();
    return m_widthCurve;
  }
  void SetWidthCurve(const AnimationCurve& curve) { m_widthCurve = curve; }
  void SetWidthCurveKeys(std::span<const Keyframe> keys) { m_widthCurve.AssignKeys(keys); }
  const Gradient& colorGradient() const {
    Fill();
    return m_colorGradient;
  }
  void SetColorGradient(const Gradient& gradient) { m_colorGradient = gradient; }

  // The keeper's fill (null: none), run before the next read after MarkChanged. The fill
  // sets the line through the setters above.
  void SetFill(std::function<void()> fill) {
    m_fill = std::move(fill);
    m_changed = m_fill != nullptr;
  }
  void MarkChanged() noexcept { m_changed = true; }

 private:
  void Fill() const {
    if (!m_changed) return;
    m_changed = false;
    m_fill();
  }

  std::function<void()> m_fill;
  mutable bool m_changed = false;
  AnimationCurve m_widthCurve;
  Gradient m_colorGradient;
  std::shared_ptr<Material> m_material;
  std::vector<Vector3> m_positions;
  float m_startWidth = 1.0f;
  float m_endWidth = 1.0f;
  float m_widthMultiplier = 1.0f;
  bool m_enabled = true;
};

}  // namespace Platform
