#pragma once
// GraphicRaycaster: finds the graphics of its canvas under a screen point. Only graphics
// whose nearest canvas is this raycaster's canvas are its own: a nested canvas needs a
// raycaster of its own. A graphic is hit when it is a raycast target, the point lies in
// its rectangle (grown by its raycast padding), it faces the event camera (unless reversed
// graphics are allowed), and the filters at and above it (canvas groups, masks) agree.

#include <vector>

#include "platform/engine/ui/events/PointerEventData.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

class Canvas;
class Graphic;
class RectTransform;

class GraphicRaycaster final : public UIBehaviour {
 public:
  bool ignoreReversedGraphics() const noexcept { return m_ignoreReversedGraphics; }
  void SetIgnoreReversedGraphics(bool value) noexcept { m_ignoreReversedGraphics = value; }

  Canvas* canvas() const;
  Camera* eventCamera() const;

  // Appends the hits, topmost first.
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Hit {
    Graphic* graphic;
    int depth;
    float distance;
  };
  struct Entry {
    const RectTransform* rect;
    const Canvas* nearest;
  };

  bool m_ignoreReversedGraphics = true;
  std::vector<Hit> m_hits;        // reused by every raycast
  std::vector<Entry> m_pending;
};

}  // namespace Platform::UI
