#pragma once
// Size fitters measured after the interface layout has settled: DynamicHeight gives its
// targets the height spanned by a top and a bottom marker, DynamicWidth the width spanned by
// a left and a right marker, each keeping the targets' other side.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class RectTransform;
}

namespace SKV {

class DynamicHeight : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> m_bottomTransform;
  Platform::Ref<Platform::UI::RectTransform> m_topTransform;
  std::vector<Platform::Ref<Platform::UI::RectTransform>> m_objectives;

  void CalculateAndSetHeight();

 protected:
  void Awake() override;

 private:
  Platform::Ref<Platform::UI::RectTransform> m_canvasRect;
};

class DynamicWidth : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> m_leftTransform;
  Platform::Ref<Platform::UI::RectTransform> m_rightTransform;
  std::vector<Platform::Ref<Platform::UI::RectTransform>> m_objectives;

  void CalculateAndSetWidth();

 protected:
  void Awake() override;

 private:
  Platform::Ref<Platform::UI::RectTransform> m_canvasRect;
};

}  // namespace SKV
