/*
 * Sets up the podium once in Start: the interface camera is made to draw the podium's layer,
 * placed to suit the screen's shape, and then the ships and name tags of up to three leading
 * entries are built. Update keeps the ships turning, and OnDestroy takes the layer off the camera
 * again. The camera is shared with the rest of the interface, so the change to its culling mask
 * must be undone.
 */
#include "game/ui/results/Podium.hpp"

#include <algorithm>
#include <utility>

#include "game/core/managers/ICameraManager.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/presentation/effects/ShipModel_Menu.hpp"
#include "game/ui/results/LeaderboardManager.hpp"
#include "game/ui/results/PodiumNameTag.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::UI {

float Podium::ViewBlend(float aspect) const {
  if (_aspectTablet == _aspectPhone) return 0.0f;
  return Platform::Mathf::Clamp01((aspect - _aspectPhone) / (_aspectTablet - _aspectPhone));
}

void Podium::Start() {
  auto* cameras = GameManager::Get<Managers::ICameraManager>();
  Platform::Camera* camera = cameras ? cameras->GetUICamera() : nullptr;
  if (Platform::UI::Canvas* canvas = worldCanvas.Get(); canvas && camera) canvas->SetWorldCamera(camera);
  // The interface camera draws the interface alone; the podium's ships are on a layer of
  // their own, which it must draw too while they stand.
  if (camera) {
    camera->SetCullingMask(camera->cullingMask() | 1 << kPodiumLayer);
    // The very camera that was changed is remembered, so OnDestroy restores that one even if the
    // manager has since switched to another.
    m_camera = camera;
  }
  FrameCamera();
  BuildPodium();
}

void Podium::FrameCamera() {
  auto* cameras = GameManager::Get<Managers::ICameraManager>();
  Platform::Camera* camera = cameras ? cameras->GetUICamera() : nullptr;
  const Platform::Transform* thin = _podiumViewThinTransform.Get();
  const Platform::Transform* tablet = _podiumViewTabletTransform.Get();
  // Both view transforms are needed to blend; if one is missing the camera stays as it is.
  if (!camera || !thin || !tablet) return;
  const float height = static_cast<float>(Platform::Screen::height());
  // A screen height of zero falls back to the phone aspect, which makes t 0 and picks the thin
  // view.
  const float t = ViewBlend(height > 0.0f ? static_cast<float>(Platform::Screen::width()) / height : _aspectPhone);
  Platform::Transform& eye = camera->transform();
  eye.SetPosition(Platform::Vector3::Lerp(thin->position(), tablet->position(), t));
  eye.SetRotation(Platform::Quaternion::Slerp(thin->rotation(), tablet->rotation(), t));
  camera->SetFieldOfView(Platform::Mathf::Lerp(_podiumViewThinFOV, _podiumViewTabletFOV, t));
}

void Podium::BuildPodium() {
  // Models from an earlier build are destroyed first, so building again does not stack ships on
  // the same places.
  for (const auto& model : _shipModels)
    if (Platform::GameObject* made = model.Get()) Platform::Object::Destroy(made);
  _shipModels.clear();
  const std::array<std::pair<Platform::Transform*, PodiumNameTag*>, 3> places{{
      {_firstPlaceShip.Get(), _firstNameTag.Get()},
      {_secondPlaceShip.Get(), _secondNametag.Get()},
      {_thirdPlaceShip.Get(), _thirdNametag.Get()},
  }};
  const auto* board = GameManager::Get<Managers::LeaderboardManager>();
  const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  const IPartySystem* party = GameManager::GetPartySystem();
  auto* cameras = GameManager::Get<Managers::ICameraManager>();
  Platform::Camera* camera = cameras ? cameras->GetUICamera() : nullptr;
  // With two entries this is 2, so the third tag is hidden and its place gets no ship. Without a
  // leaderboard it is 0 and all three tags are hidden.
  const std::size_t shown = board ? std::min<std::size_t>(board->GetEntries().size(), places.size()) : 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    auto [place, tag] = places[i];
    if (i >= shown) {
      if (tag) tag->Hide();
      continue;
    }
    const LeaderboardEntry& entry = *board->GetEntries()[i];
    if (place && cosmetics) {
      const auto ship = cosmetics->GetItemDefinition(entry.Model);
      // The ship is created under its place and takes its position from there. If the item or its
      // model is missing, the place stays empty but the name tag below is still filled in.
      Platform::GameObject* model = ship && ship->hiDefModel ? Platform::Object::Instantiate(ship->hiDefModel, place) : nullptr;
      if (model) {
        _shipModels.emplace_back(model);
        const auto pilot = cosmetics->GetItemDefinition(entry.Character);
        if (pilot && pilot->MenuTemplate)
          if (Platform::GameObject* figure = Platform::Object::Instantiate(pilot->MenuTemplate, &model->transform()))
            if (auto* seat = model->GetComponentInChildren<ShipModel_Menu>(true)) seat->ApplyCharacter(*figure);
        // This follows the pilot's creation because the figure is made as a child of the ship; set
        // earlier, the layer would not reach it and the pilot could be missing from the camera's
        // view.
        Utilities::SetLayerRecursive(model->transform(), kPodiumLayer);
      }
    }
    if (!tag) continue;
    // The tag is loaded before its values are set, synced once they are all in, and shown last.
    tag->Load();
    tag->SetName(entry.Name);
    const Quillarc::QuillarcSdk* services = Quillarc::QuillarcSdk::Instance();
    tag->SetIcon(services ? services->GetAvatarSprite(entry.AvatarId) : nullptr);
    tag->SetPartyMember(party && party->IsPartyMember(entry.BackendID));
    tag->SetCamera(camera);
    tag->Sync();
    tag->Show();
  }
}

void Podium::OnDestroy() {
  // Clears just the podium's bit and leaves the camera's other layers alone. The reference is
  // empty if Start found no camera or the camera is already gone.
  if (Platform::Camera* camera = m_camera.Get()) camera->SetCullingMask(camera->cullingMask() & ~(1 << kPodiumLayer));
}

void Podium::Update() {
  // Scaling by the frame's duration keeps the turning speed the same at any frame rate.
  const float turn = kTurnSpeed * Platform::Time::deltaTime();
  for (const auto& model : _shipModels)
    if (Platform::GameObject* made = model.Get()) made->transform().Rotate({0.0f, turn, 0.0f});
}

}  // namespace SKV::UI
