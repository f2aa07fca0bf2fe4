#include "platform/engine/ui/CanvasSystem.hpp"

#include <algorithm>

#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

namespace {
int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}
}  // namespace

CanvasSystem::CanvasSystem(Engine& engine) : m_engine(engine) {
  m_frameStart = engine.AddFrameHook(FramePhase::FrameStart, [this] { FrameStart(); }, -1000);
  m_lateUpdate = engine.AddFrameHook(FramePhase::LateUpdate, [this] { LateUpdate(); }, 1000);
  m_endOfFrame = engine.AddFrameHook(FramePhase::EndOfFrame, [this] { PerformLayoutUpdate(); }, -1000);
  m_screenChanged = Screen::configurationChanged().Add([this](const ScreenConfiguration&) { RefreshRootCanvases(); });
}

CanvasSystem::~CanvasSystem() {
  m_engine.RemoveFrameHook(m_frameStart);
  m_engine.RemoveFrameHook(m_lateUpdate);
  m_engine.RemoveFrameHook(m_endOfFrame);
  // The screen's state was made before this service, so it is still there.
  Screen::configurationChanged().Remove(m_screenChanged);
}

CanvasSystem& CanvasSystem::Current() {
  Engine& engine = Engine::Require();
  if (auto* system = engine.GetService<CanvasSystem>()) return *system;
  return engine.AddService<CanvasSystem>(engine);
}

CanvasSystem* CanvasSystem::Find() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetService<CanvasSystem>() : nullptr;
}

// --- layout ------------------------------------------------------------------------------------

void CanvasSystem::QueueLayoutRoot(RectTransform& root) {
  if (root.m_layoutQueued) return;
  root.m_layoutQueued = true;
  m_layoutQueue.emplace_back(root);
}

void CanvasSystem::PerformLayoutUpdate() {
  if (m_rebuilding || m_layoutQueue.empty()) return;
  m_rebuilding = true;
  // Outer roots first: an inner root's pass then works inside its final parent. An
  // insertion sort: the queue is short, and it keeps marking order among equals without
  // the buffer a stable sort allocates.
  auto depth = [](const Ref<RectTransform>& r) { return r ? Depth(r->transform()) : 0; };
  for (std::size_t i = 1; i < m_layoutQueue.size(); ++i) {
    for (std::size_t j = i; j > 0 && depth(m_layoutQueue[j]) < depth(m_layoutQueue[j - 1]); --j)
      std::swap(m_layoutQueue[j], m_layoutQueue[j - 1]);
  }
  // Roots marked during the pass join the end and run in it; the rest stay marked (queued)
  // until the pass ends, so nothing is rebuilt twice.
  for (std::size_t i = 0; i < m_layoutQueue.size(); ++i)
    if (RectTransform* root = m_layoutQueue[i].Get()) LayoutRebuilder::Rebuild(*root);
  for (auto& ref : m_layoutQueue)
    if (RectTransform* root = ref.Get()) root->m_layoutQueued = false;
  m_layoutQueue.clear();
  m_rebuilding = false;
}

// --- registries -----------------------------------------------------------------------------

void CanvasSystem::Register(Canvas& canvas) {
  if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end()) m_canvases.push_back(&canvas);
  ++m_canvasVersion;
}

void CanvasSystem::Unregister(Canvas& canvas) {
  std::erase(m_canvases, &canvas);
  ++m_canvasVersion;
}

void CanvasSystem::Register(GraphicRaycaster& raycaster) {
  if (std::find(m_raycasters.begin(), m_raycasters.end(), &raycaster) == m_raycasters.end())
    m_raycasters.push_back(&raycaster);
}

void CanvasSystem::Unregister(GraphicRaycaster& raycaster) { std::erase(m_raycasters, &raycaster); }

void CanvasSystem::Register(EventSystem& eventSystem) {
  if (std::find(m_eventSystems.begin(), m_eventSystems.end(), &eventSystem) == m_eventSystems.end())
    m_eventSystems.push_back(&eventSystem);
}

void CanvasSystem::Unregister(EventSystem& eventSystem) { std::erase(m_eventSystems, &eventSystem); }

void CanvasSystem::RefreshRootCanvases() {
  std::vector<Ref<Canvas>> canvases(m_canvases.begin(), m_canvases.end());
  for (auto& ref : canvases)
    if (Canvas* canvas = ref.Get(); canvas && canvas->isRootCanvas()) canvas->RefreshRootRect();
}

void CanvasSystem::FollowCameras() {
  for (std::size_t i = 0; i < m_canvases.size(); ++i) {
    Canvas* canvas = m_canvases[i];
    // The camera first: the mode and the root are walks up the canvas's ancestors, asked of
    // every canvas twice a frame, and most canvases have no camera.
    if (canvas->worldCamera() && canvas->renderMode() == RenderMode::ScreenSpaceCamera && canvas->isRootCanvas())
      canvas->RefreshRootRect();
  }
}

void CanvasSystem::LateUpdate() {
  FollowCameras();
  PerformLayoutUpdate();
}

void CanvasSystem::FrameStart() {
  FollowCameras();
  PerformLayoutUpdate();
  if (EventSystem* eventSystem = currentEventSystem()) eventSystem->Process();
}

}  // namespace Platform::UI
