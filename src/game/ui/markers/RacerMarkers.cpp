#include "game/ui/markers/RacerMarkers.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/markers/PlacementIndicator.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV::UI {

namespace {
using TemplateParts::AddText;
using TemplateParts::Child;
constexpr float kPlaceLift = 2.4f;  // over the racer's name tag
}  // namespace

void RacerMarkerCanvas::LateUpdate() {
  if (!m_drawn)
    if (Platform::GameObject* object = canvas.Get()) m_drawn = object->GetComponent<Platform::UI::Canvas>();
  Platform::UI::Canvas* drawn = m_drawn.Get();
  if (!drawn) return;
  const auto* states = GameManager::StateManager();
  const bool racing = states && states->InPlayState();
  if (drawn->enabled() != racing) drawn->SetEnabled(racing);
}

void RacerMarkerCanvas::OnDestroy() {
  if (Platform::GameObject* object = canvas.Get()) Destroy(object);
}

void AddRacerMarkers(Platform::GameObject& racer) {
  if (racer.GetComponentInChildren<PlacementIndicator>(true)) return;
  // Over the ship, on the racer's layer so that it shows wherever the racer does.
  Platform::GameObject& over = Platform::GameObject::Create("PlaceText", racer.transform());
  over.SetLayer(racer.layer());
  over.transform().SetLocalPosition({0.0f, kPlaceLift, 0.0f});
  Platform::GameObject& text = Platform::GameObject::Create("Text", over.transform());
  text.SetLayer(racer.layer());
  text.AddComponent<Platform::TextMesh>();
  Platform::GameObject& avatar = Platform::GameObject::Create("Avatar", over.transform());
  avatar.SetLayer(racer.layer());
  avatar.AddComponent<Platform::SpriteRenderer>();
  over.AddComponent<PlacementIndicator>();

  // At the screen's edge, on the racer's own canvas; it stays transparent until it points.
  Platform::GameObject& canvas = Platform::GameObject::Create("PlaceMarkerCanvas");
  racer.AddComponent<RacerMarkerCanvas>().canvas = &canvas;
  auto& drawn = canvas.AddComponent<Platform::UI::Canvas>();
  drawn.SetRenderMode(Platform::UI::RenderMode::ScreenSpaceOverlay);
  drawn.SetEnabled(false);  // until the racer sees the race played
  Platform::GameObject& marker = Child(canvas, "PlaceMarker", {120.0f, 120.0f});
  marker.SetActive(false);  // wakes in interface mode, bound to its racer
  marker.AddComponent<Platform::UI::CanvasGroup>().SetAlpha(0.0f);
  marker.AddComponent<Platform::UI::Image>();
  AddText(marker, "Distance");
  auto& indicator = marker.AddComponent<PlacementIndicator>();
  indicator.isUI = true;
  indicator.ship = racer.GetComponent<NetworkedShip>();
  marker.SetActive(true);
}

}  // namespace SKV::UI
