#pragma once
// The banner a toast shows in: it slides in from its hidden place, counts its display time
// down while shown and slides out when the time is over, when tapped or when its button is
// pressed. Without a button the message is centred across the whole banner.

#include <memory>

#include "game/ui/framework/UIElementAnimated.hpp"
#include "game/ui/toasts/Toast.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform {
class Sprite;
namespace UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Platform

namespace SKV::UI {

class ToastUI : public UIElementAnimated {
 public:
  static constexpr float RightPaddingMax = -170.0f;

  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> _toastRect;
  Platform::Vector2 _hiddenPosition{0.0f, 200.0f};
  Platform::Vector2 _shownPosition;
  Platform::Ref<Platform::UI::Text> _message;
  Platform::Ref<Platform::UI::Button> _acceptButton;
  Platform::Ref<Platform::UI::Text> _acceptLabel;
  Platform::Ref<Platform::UI::Image> _icon;
  std::shared_ptr<Platform::Sprite> _friendRequestIcon;
  std::shared_ptr<Platform::Sprite> _partyInviteIcon;
  std::shared_ptr<Platform::Sprite> _messageIcon;
  std::shared_ptr<Platform::Sprite> _partyRemovedIcon;
  Platform::Ref<Platform::UI::Button> _toastButton;
  float _showHideDuration = 0.15f;

  void Load() override;
  // Lays the banner out for the toast it holds and starts its display time.
  void Sync() override;
  void SetToast(std::shared_ptr<Managers::Toast> toast) { m_toast = std::move(toast); }
  const std::shared_ptr<Managers::Toast>& CurrentToast() const noexcept { return m_toast; }
  float DisplayTimer() const noexcept { return _displayTimer; }
  void SetTimer(float seconds) noexcept { _displayTimer = seconds; }
  void DismissToast() noexcept { _displayTimer = 0.0f; }

 protected:
  void SetupSequences() override;
  void Update() override;

 private:
  std::shared_ptr<Managers::Toast> m_toast;
  float _displayTimer = 0.0f;
  float m_messageRightInset = 0.0f;
};

}  // namespace SKV::UI
