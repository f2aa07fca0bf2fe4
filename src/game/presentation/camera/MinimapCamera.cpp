/*
 * Keeps a camera above the local player by copying the ship's x and y each frame and holding z at
 * m_zPos.
 */
#include "game/presentation/camera/MinimapCamera.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace SKV {

void MinimapCamera::Start() {
  _shipManager = GameManager::Get<Managers::ShipManager>();
  _cam = GetComponent<Platform::Camera>();
  if (NetworkedShip* player = _shipManager ? _shipManager->m_playerShip.Get() : nullptr) {
    const Platform::Vector3 p = player->transform().position();
    _pos = Platform::Vector3(p.x, p.y, m_zPos);
  }
  if (_cam) _cam->SetOrthographicSize(m_fov);
}

void MinimapCamera::UpdateMinimap() {
  // Looked up on each call, so a player ship that appears or changes after Start is followed.
  // Without one the camera stays put.
  NetworkedShip* player = _shipManager ? _shipManager->m_playerShip.Get() : nullptr;
  if (!player) return;
  const Platform::Vector3 p = player->transform().position();
  _pos = Platform::Vector3(p.x, p.y, m_zPos);
  transform().SetPosition(_pos);
}

}  // namespace SKV
