/*
 * Answers whether an object is the front hit under the current touch, casting at most once per
 * canvas and frame for such queries. IsFirstRaycastResult finds or makes the canvas's entry,
 * refreshes it if its frame number is old and compares the first hit. The entries live in one
 * static map and share one static touch position. Refresh updates all of them at once and is also
 * what removes entries of destroyed canvases.
 */
#include "game/ui/components/TouchInputRaycasts.hpp"

#include <string>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"

namespace SKV {

TouchInputRaycasts::CanvasRaycaster::LatestTouch TouchInputRaycasts::CanvasRaycaster::m_latestTouch;

// The keys serve only as addresses to look up and are not dereferenced, since a canvas may be gone
// while its entry remains; the entry's own reference tells whether it is live.
std::map<const Platform::UI::Canvas*, std::unique_ptr<TouchInputRaycasts::CanvasRaycaster>>&
TouchInputRaycasts::CanvasToCanvasRaycaster() {
  static std::map<const Platform::UI::Canvas*, std::unique_ptr<CanvasRaycaster>> map;
  return map;
}

TouchInputRaycasts::CanvasRaycaster::CanvasRaycaster(Platform::UI::Canvas& canvas)
    : m_canvas(canvas), m_graphicRaycaster(canvas.GetComponent<Platform::UI::GraphicRaycaster>()) {}

void TouchInputRaycasts::CanvasRaycaster::RaycastResultsUpdate() {
  const std::int64_t frame = Platform::Time::frameCount();
  // Marked before the early return, so that a frame without a touch counts as refreshed and is not
  // tried again on each query.
  m_refreshedFrame = frame;
  Platform::UI::GraphicRaycaster* raycaster = m_graphicRaycaster.Get();
  const Platform::Touchscreen* screen = Platform::Touchscreen::current();
  if (!raycaster || !screen || screen->touchCount() == 0) return;
  // The first canvas refreshed in a frame stores the position and the others reuse it.
  if (m_latestTouch.Frame != frame) {
    const Platform::Vector2 first = screen->touches().begin()->second;
    m_latestTouch = {frame, {first.x, first.y, 0.0f}};
  }
  m_raycastResults.clear();
  Platform::UI::PointerEventData pointer(Platform::UI::EventSystem::current());
  pointer.position = {m_latestTouch.Position.x, m_latestTouch.Position.y};
  raycaster->Raycast(pointer, m_raycastResults);
}

TouchInputRaycasts::CanvasRaycaster& TouchInputRaycasts::GetCanvasRaycaster(Platform::UI::Canvas& canvas) {
  auto& map = CanvasToCanvasRaycaster();
  // For a new canvas this inserts an empty pointer, which the test below then fills.
  auto& entry = map[&canvas];
  // A canvas made where a destroyed one was gets an entry of its own.
  if (!entry || entry->Canvas() != &canvas) {
    entry = std::make_unique<CanvasRaycaster>(canvas);
    entry->RaycastResultsUpdate();
  }
  return *entry;
}

bool TouchInputRaycasts::IsFirstRaycastResult(const Platform::GameObject* object, Platform::UI::Canvas* canvas) {
  if (!canvas) return false;
  CanvasRaycaster& cached = GetCanvasRaycaster(*canvas);
  // An entry just made has already been cast in this frame, so this check keeps it from being cast
  // twice.
  if (cached.RefreshedFrame() != Platform::Time::frameCount()) cached.RaycastResultsUpdate();
  const auto& hits = cached.RaycastResults();
  return !hits.empty() && hits.front().gameObject.Get() == object;
}

void TouchInputRaycasts::Refresh() {
  auto& map = CanvasToCanvasRaycaster();
  m_nullCanvasList.clear();
  for (auto& [canvas, cached] : map) {
    if (cached->Canvas())
      cached->RaycastResultsUpdate();
    else
      m_nullCanvasList.push_back(canvas);
  }
  // Erasing waits until the loop is over, because removing the current entry inside it would
  // invalidate the iterator.
  for (const Platform::UI::Canvas* gone : m_nullCanvasList) map.erase(gone);
}

void TouchInputRaycasts::DebugUpdate() {
  for (const auto& [canvas, cached] : CanvasToCanvasRaycaster()) {
    // A destroyed canvas is logged as "null" until Refresh drops its entry.
    const Platform::UI::Canvas* live = cached->Canvas();
    Platform::Console::Log("[CanvasRaycaster] " + (live ? live->GetName() : std::string("null")) + ", " +
                           std::to_string(cached->RaycastResults().size()));
  }
}

}  // namespace SKV
