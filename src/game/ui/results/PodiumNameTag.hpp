#pragma once
// The name tag over a racer on the results podium, facing the camera it is given, with the
// party's background for a party member. It starts hidden; the podium fills and shows it.

#include <memory>
#include <string>

#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

class PodiumNameTag : public UIElement {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Canvas> _worldCanvas;
  Platform::Ref<Platform::UI::Text> _nameText;
  Platform::Ref<Platform::UI::Image> _background, _icon;
  std::shared_ptr<Platform::Sprite> _bgNotInParty, _bgInParty;

  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Name() const noexcept { return _name; }
  void SetIcon(std::shared_ptr<Platform::Sprite> sprite);
  void SetCamera(Platform::Camera* camera) { _cameraToLookAt = camera; }
  void SetPartyMember(bool isPartyMember) noexcept { _isPartyMember = isPartyMember; }

  void Load() override;
  void Sync() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;

 private:
  Platform::Ref<Platform::Camera> _cameraToLookAt;
  std::string _name;
  bool _isPartyMember = false;
};

}  // namespace SKV::UI
