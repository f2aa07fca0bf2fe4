#pragma once
// Makes a grid as tall as its active children need, and rebuilds the parent's layout at once
// in the frame the number of rows changes.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class GridLayoutGroup;
class RectTransform;
}  // namespace Platform::UI

namespace SKV {

class GridHeightSetter : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> m_rectTransform;
  Platform::Ref<Platform::UI::RectTransform> m_parentRectTransform;
  Platform::Ref<Platform::UI::GridLayoutGroup> m_gridLayoutGroup;

  int LastRows() const noexcept { return m_lastRows; }

 protected:
  void Update() override;

 private:
  int m_lastRows = -1;
};

}  // namespace SKV
