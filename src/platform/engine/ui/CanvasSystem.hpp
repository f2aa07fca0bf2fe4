#pragma once
// CanvasSystem: the interface's engine service, one per engine, made on first use. It keeps
// the enabled canvases, raycasters and event systems, and runs the interface's two places
// in the frame:
//   FrameStart hook (order -1000): pending layout passes, then the input phase: the current
//     event system turns the pointer events injected since the last frame into handler calls
//   LateUpdate hook (order 1000, after the behaviours' LateUpdate and the earlier late hooks):
//     the layout pass over every root marked dirty during the frame, before drawing would be
//   EndOfFrame hook (order -1000): one more pass for what the frame's deferred destruction
//     changed, so a frame ends laid out
// Root canvases follow the screen: every screen change re-lays their rects at once; those
// seen through a camera also follow their camera, at both places in the frame.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {

class Canvas;
class EventSystem;
class GraphicRaycaster;
class RectTransform;

class CanvasSystem final : public EngineService {
 public:
  explicit CanvasSystem(Engine& engine);
  ~CanvasSystem() override;

  // The current engine's (made when missing); Find does not make one.
  static CanvasSystem& Current();
  static CanvasSystem* Find();

  // --- layout ---
  void QueueLayoutRoot(RectTransform& root);
  // Runs the queued layout passes now (Canvas::ForceUpdateCanvases).
  void PerformLayoutUpdate();
  bool isRebuildingLayout() const noexcept { return m_rebuilding; }
  std::size_t queuedLayoutRoots() const noexcept { return m_layoutQueue.size(); }

  // --- registries (enabled components, in the order they were enabled) ---
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  const std::vector<Canvas*>& canvases() const noexcept { return m_canvases; }
  void Register(GraphicRaycaster& raycaster);
  void Unregister(GraphicRaycaster& raycaster);
  const std::vector<GraphicRaycaster*>& raycasters() const noexcept { return m_raycasters; }
  void Register(EventSystem& eventSystem);
  void Unregister(EventSystem& eventSystem);
  EventSystem* currentEventSystem() const noexcept { return m_eventSystems.empty() ? nullptr : m_eventSystems.front(); }

  // Bumped whenever a canvas comes, goes or moves: cached canvas lookups compare it.
  std::uint64_t canvasVersion() const noexcept { return m_canvasVersion; }
  void CanvasHierarchyChanged() noexcept { ++m_canvasVersion; }
  // Re-lays every root canvas's rect for the current screen.
  void RefreshRootCanvases();

 private:
  void FrameStart();
  void LateUpdate();
  void FollowCameras();

  Engine& m_engine;
  std::vector<Ref<RectTransform>> m_layoutQueue;
  bool m_rebuilding = false;
  std::vector<Canvas*> m_canvases;
  std::vector<GraphicRaycaster*> m_raycasters;
  std::vector<EventSystem*> m_eventSystems;
  std::uint64_t m_canvasVersion = 1;
  FrameHookHandle m_frameStart, m_lateUpdate, m_endOfFrame;
  EventHandle m_screenChanged;
};

}  // namespace Platform::UI
