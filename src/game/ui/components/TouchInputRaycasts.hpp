#pragma once
// What the current touch hits, per canvas: each canvas's hits are cast once per frame at the
// frame's first touch (one position for every canvas) into one reused list, the topmost hit
// first. A canvas's hits are brought up to date when it is asked about in a new frame, so the
// answer is always that of the current touch; while no finger is down they stay as they were.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"

namespace Platform {
class GameObject;
namespace UI {
class Canvas;
class GraphicRaycaster;
}  // namespace UI
}  // namespace Platform

namespace SKV {

class TouchInputRaycasts {
 public:
  class CanvasRaycaster {
   public:
    explicit CanvasRaycaster(Platform::UI::Canvas& canvas);
    Platform::UI::Canvas* Canvas() const noexcept { return m_canvas.Get(); }
    const std::vector<Platform::UI::RaycastResult>& RaycastResults() const noexcept { return m_raycastResults; }
    void RaycastResultsUpdate();
    std::int64_t RefreshedFrame() const noexcept { return m_refreshedFrame; }

   private:
    struct LatestTouch {
      std::int64_t Frame = -1;
      Platform::Vector3 Position;
    };
    static LatestTouch m_latestTouch;

    Platform::Ref<Platform::UI::Canvas> m_canvas;
    Platform::Ref<Platform::UI::GraphicRaycaster> m_graphicRaycaster;
    std::vector<Platform::UI::RaycastResult> m_raycastResults;
    std::int64_t m_refreshedFrame = -1;
  };

  // The canvas's cache, made and filled on first request.
  static CanvasRaycaster& GetCanvasRaycaster(Platform::UI::Canvas& canvas);
  // Whether `object` is the topmost thing the current touch hits on the canvas.
  static bool IsFirstRaycastResult(const Platform::GameObject* object, Platform::UI::Canvas* canvas);
  // Refreshes every cached canvas and forgets the destroyed ones.
  void Refresh();
  static void DebugUpdate();
  static std::size_t CachedCanvasCount() noexcept { return CanvasToCanvasRaycaster().size(); }

 private:
  static std::map<const Platform::UI::Canvas*, std::unique_ptr<CanvasRaycaster>>& CanvasToCanvasRaycaster();
  std::vector<const Platform::UI::Canvas*> m_nullCanvasList;
};

}  // namespace SKV
