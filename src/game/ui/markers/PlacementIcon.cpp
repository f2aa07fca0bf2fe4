/*
 * While the race is played, compares the racer's place with the configured one, settles the answer
 * into isVisible, and turns the racer's lead over the player into a text opacity. Awake finds the
 * ship that Update reads and switches the object off without one. Fade writes the colour from
 * m_opacity, which carries over between frames.
 */
#include "game/ui/markers/PlacementIcon.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/framework/Smoothing.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/TextMesh.hpp"

namespace SKV {


void PlacementIcon::Awake() {
  m_ship = GetComponentInParent<NetworkedShip>(true);
  if (text) text->rendererEnabled = false;
  if (!m_ship) gameObject().SetActive(false);
}

void PlacementIcon::Update() {
  const NetworkedShip* ship = m_ship.Get();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  const NetworkedShip* player = ships ? ships->m_playerShip.Get() : nullptr;
  if (!ship || ship == player) return;
  const auto* states = GameManager::StateManager();
  if (!states || !states->InPlayState()) {
    if (text) text->rendererEnabled = false;
    return;
  }
  if (!player) return;

  const float dt = Platform::Time::deltaTime();
  const bool holds = ship->Place() == place;
  if (holds == isVisible) {
    m_transferTimer = 0.0f;
  } else {
    // The timer runs only while the ship's place disagrees with what is shown, and a frame of
    // agreement resets it. With transferTime 1, a place held for 0.6 s and lost again changes
    // nothing.
    m_transferTimer += dt;
    if (m_transferTimer >= transferTime) {
      isVisible = holds;
      m_transferTimer = 0.0f;
    }
  }

  const float lead = ship->placement.RaceDistance() - player->placement.RaceDistance();
  Platform::TextMesh* label = text.Get();
  if (!label) return;
  if (isVisible && lead >= minDistance) {
    label->rendererEnabled = true;
    // A lead of 9 with limits 8 and 10 gives a target opacity of 0.5; from 10 on it stays 1.
    Fade(std::min((lead - minDistance) / (maxDistance - minDistance), 1.0f), 2.0f, dt);
  } else if (label->rendererEnabled) {
    Fade(0.0f, 4.0f, dt);
    if (m_opacity <= 0.0f) label->rendererEnabled = false;
  }
}

void PlacementIcon::Fade(float target, float rate, float dt) {
  m_opacity = UI::Approach(m_opacity, target, rate, dt);
  Platform::Color colour = Platform::Color::white;
  colour.a = m_opacity;
  text->color = colour;
}

}  // namespace SKV
