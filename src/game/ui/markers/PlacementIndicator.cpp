/*
 * Runs one component in two modes, chosen by isUI. In world mode the indicator registers itself
 * with its ship, keeps the avatar sprite current and writes the place text. In interface mode
 * Update projects the ship to the screen, decides whether the marker is wanted, then eases its
 * opacity, position and size towards their goals. The modes meet in HideMarker, where a hidden
 * interface marker has the ship's world indicator refresh its text.
 */
#include "game/ui/markers/PlacementIndicator.hpp"

#include <cmath>
#include <cstdlib>

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "game/ui/framework/Smoothing.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {

constexpr float kFarShare = 0.95f;
constexpr float kBehindReach = 2000.0f;
constexpr float kAheadReach = 10000.0f;
constexpr float kFarGrowth = 5000.0f;
constexpr float kFadeRate = 3.0f;

const NetworkedShip* PlayerShip() {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  return ships ? ships->m_playerShip.Get() : nullptr;
}

}  // namespace

std::string PlacementIndicator::PlaceText(const NetworkedShip* ship) {
  if (!ship) return "N/A";
  const int place = ship->Place();
  static constexpr const char* kEnding = "<size=60%><voffset=0.5em>";
  switch (place) {
    case 1: return std::string("1") + kEnding + "st";
    case 2: return std::string("2") + kEnding + "nd";
    case 3: return std::string("3") + kEnding + "rd";
    default: return std::to_string(place) + kEnding + "th";
  }
}

std::string PlacementIndicator::DistanceText(const NetworkedShip* ship, const NetworkedShip* player) {
  if (!ship) return "N/A";
  const float gap = player ? std::abs(ship->placement.RaceDistance() - player->placement.RaceDistance()) : 0.0f;
  // A hundred units of race distance count as one metre: a gap of 250 reads 3m, and only a gap of
  // exactly 0 reads 0m.
  return "\n<b><size=115%>" + std::to_string(static_cast<int>(std::ceil(gap / 100.0f))) + "<size=100%>m";
}

float PlacementIndicator::MarkerSize(bool offScreen, float gap, bool behindInPlace, float distance, float farPlane) {
  // On screen but too far: with a far plane at 10000 the limit is 9500, so a racer 12000 away
  // gives 0.2 + 0.8 * 0.5 = 0.6.
  if (!offScreen) return 0.2f + 0.8f * std::min((distance - kFarShare * farPlane) / kFarGrowth, 1.0f);
  // The reach is five times shorter for a racer placed behind the player. At a gap of 1000 that
  // racer's marker has size 0.6, while one ahead has 0.92.
  const float reach = behindInPlace ? kBehindReach : kAheadReach;
  // A racer at the very end of the reach has nothing left to show either.
  if (gap >= reach) return 0.0f;
  return 0.2f + 0.8f * (reach - gap) / reach;
}

void PlacementIndicator::Awake() {
  m_pictured = Pictures::Taken();
  // isUI has to be set before this runs, since it decides which parts are looked up;
  // AddRacerMarkers keeps the marker inactive until isUI and ship are filled in.
  if (isUI) {
    m_group = GetComponent<Platform::UI::CanvasGroup>();
    m_background = GetComponent<Platform::UI::Image>();
    if (transform().childCount() > 0)
      m_markerText = transform().GetChild(0).gameObject().GetComponent<Platform::UI::Text>();
    return;
  }
  m_worldShip = GetComponentInParent<NetworkedShip>(true);
  if (NetworkedShip* owner = m_worldShip.Get()) owner->SetPlacementIndicator(this);
  m_worldText = GetComponentInChildren<Platform::TextMesh>(true);
  m_picture = GetComponentInChildren<Platform::SpriteRenderer>(true);
}

void PlacementIndicator::OnEnable() {
  if (isUI) {
    // The handler captures a Ref and checks it before use; its handle is kept so that OnDisable
    // can remove it.
    const Platform::Ref<PlacementIndicator> self(this);
    m_despawned = NetworkedShip::onPlayerDespawned().Add([self](int networkId) {
      PlacementIndicator* marker = self.Get();
      if (marker && marker->ship && marker->ship->NetID() == networkId) Platform::Object::Destroy(&marker->gameObject());
    });
    return;
  }
  UpdateText();
}

void PlacementIndicator::OnDisable() {
  if (isUI) NetworkedShip::onPlayerDespawned().Remove(m_despawned);
}

void PlacementIndicator::Start() {
  if (isUI) {
    if (m_background && ship) m_background->SetSprite(std::const_pointer_cast<Platform::Sprite>(ship->QlarcAvatar));
    return;
  }
  if (m_worldShip && m_worldShip.Get() == PlayerShip()) {
    gameObject().SetActive(false);
    return;
  }
  UpdateText();
}

void PlacementIndicator::Update() {
  if (isUI)
    UpdateMarker();
  else
    UpdateWorld();
}

void PlacementIndicator::UpdateText() {
  // The text is made only when the place moved: a marker beside the player is refreshed
  // every frame.
  const NetworkedShip* owner = m_worldShip.Get();
  const int place = owner ? owner->Place() : 0;
  // m_shownPlace starts at -1, which differs from the 0 used without a ship, so even an indicator
  // without a racer gets its "N/A" on the first call.
  if (Platform::TextMesh* text = m_worldText.Get(); text && place != m_shownPlace) {
    text->text = PlaceText(owner);
    m_shownPlace = place;
  }
  if (!m_pictured) return;
  if (const Platform::Camera* camera = Platform::Camera::main()) {
    const Platform::Transform& view = camera->transform();
    // Looking along the camera's own forward direction, not at its position, keeps the text
    // parallel to the screen wherever the ship stands in view.
    transform().LookAt(transform().position() + view.forward(), view.up());
  }
}

void PlacementIndicator::UpdateWorld() {
  if (!m_picture) m_picture = GetComponentInChildren<Platform::SpriteRenderer>(true);
  Platform::SpriteRenderer* picture = m_picture.Get();
  const NetworkedShip* owner = m_worldShip.Get();
  if (picture && owner && picture->sprite() != owner->QlarcAvatar)
    picture->SetSprite(std::const_pointer_cast<Platform::Sprite>(owner->QlarcAvatar));
}

void PlacementIndicator::HideMarker() {
  if (ship)
    if (auto* world = dynamic_cast<PlacementIndicator*>(ship->PlacementIndicator())) world->UpdateText();
  // The opacity drops to 0 at once, so a marker that returns fades in from nothing.
  if (m_group) m_group->SetAlpha(0.0f);
}

void PlacementIndicator::UpdateMarker() {
  const NetworkedShip* target = ship.Get();
  if (!target) return;
  if (target->LevelIsFinished) {
    Platform::Object::Destroy(&gameObject());
    return;
  }
  // Where the marker points, how far, how large and how clear it shows are only seen.
  if (!m_pictured) return;
  const Platform::Camera* camera = Platform::Camera::main();
  if (!camera) return;
  const NetworkedShip* player = PlayerShip();
  const Vector3 shipPosition = target->transform().position();
  const Vector3 screen = camera->WorldToScreenPoint(shipPosition);
  const float width = static_cast<float>(camera->pixelWidth());
  const float height = static_cast<float>(camera->pixelHeight());
  const Vector3 p{width > 0.0f ? screen.x / width : 0.0f, height > 0.0f ? screen.y / height : 0.0f, screen.z};
  const float distance = Vector3::Distance(camera->transform().position(), shipPosition);
  const bool tooFar = distance >= kFarShare * camera->farClipPlane();
  const bool offScreen = p.x < 0.0f || p.x > 1.0f || p.y < 0.0f || p.y > 1.0f || p.z < 0.0f;
  const int place = target->Place();
  // Without a player the place difference counts as 0, so the neighbour test passes. With the
  // player third, only racers placed second to fourth keep a marker.
  const int playerPlace = player ? player->Place() : place;
  if (!(tooFar || offScreen) || std::abs(place - playerPlace) > 1) {
    HideMarker();
    return;
  }

  if (Platform::UI::Text* text = m_markerText.Get()) {
    std::string shown = DistanceText(target, player);
    if (text->text() != shown) text->SetText(shown);
  }

  float x, y;
  if (p.z <= 0.0f) {
    // Behind the camera the projection mirrors: pin it to the bottom, mirrored across.
    y = 0.1f;
    // A projected x of 0.3 lands at 0.7; beyond either edge, the opposite margin is taken.
    x = p.x >= 1.0f ? 0.1f : p.x <= 0.0f ? 0.9f : 1.0f - p.x;
  } else {
    // A racer that is on screen but too far is pinned to the top, whatever its height in view.
    y = (p.y >= 0.9f || !offScreen) ? 0.9f : p.y <= 0.1f ? 0.1f : p.y;
    x = p.x >= 0.9f ? 0.9f : p.x <= 0.1f ? 0.1f : p.x;
  }
  const float gap =
      player ? std::abs(target->placement.RaceDistance() - player->placement.RaceDistance()) : 0.0f;
  const float size = MarkerSize(offScreen, gap, place > playerPlace, distance, camera->farClipPlane());

  const float dt = Platform::Time::deltaTime();
  if (Platform::UI::CanvasGroup* group = m_group.Get())
    group->SetAlpha(UI::Approach(group->alpha(), 1.0f, kFadeRate, dt));
  Platform::Transform& marker = transform();
  // The interface canvas is a screen overlay: its world units are the screen's pixels.
  const Vector3 goal{(0.25f + 0.5f * x) * width, y * height, 0.0f};
  // The goal squeezes x into the middle half of the width: 0.9 on a 1920 pixel screen becomes 0.7
  // * 1920 = 1344. m_velocity has to persist between frames, as SmoothDamp reads and updates it.
  marker.SetPosition(Vector3::SmoothDamp(marker.position(), goal, m_velocity, smoothTime, dt));
  const Vector3 scale = marker.localScale();
  // The clamp stops a long frame from overshooting the size: 0.02 s closes 6% of the difference, a
  // third of a second or more closes all of it.
  const float step = Mathf::Clamp01(kFadeRate * dt);
  marker.SetLocalScale({scale.x + (size - scale.x) * step, scale.y + (size - scale.y) * step, 0.0f});
  marker.SetAsLastSibling();
}

}  // namespace SKV
