#pragma once
// The panel shown when the player leaves the first pack opening: it fades in, and its store
// buttons lead to the services hub app's card collection through a deep link made when the
// panel is created. Without a deep-link system the store buttons stay inert.

#include <functional>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace CardCollection {

class FTF_EndScreen : public Platform::Behaviour {
 public:
  struct Parts {
    Platform::Ref<Platform::UI::CanvasGroup> panelCanvasGroup;
    Platform::Ref<Platform::UI::Button> backButton, appStoreButton, playStoreButton;
  };

  void Link(const Parts& parts);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The flag has no effect: the hub app always opens on its card collection.
  void Show(bool goToCollectionInHub);
  void Hide();

  bool IsShown() const noexcept { return _isShown; }
  // The panel takes the touches meant for what lies under it.
  bool BlocksTouches() const { return _panelCanvasGroup && _panelCanvasGroup->blocksRaycasts(); }
  const std::string& HubAppDeepLink() const noexcept { return _hubAppDeepLink; }
  Platform::UI::Button* BackButton() const { return _backButton.Get(); }
  Platform::UI::Button* PlayStoreButton() const { return _playStoreButton.Get(); }

  float _lerpSpeed = 10.0f;
  std::function<void()> _hideAction;

 private:
  void OpenStore();

  Platform::Ref<Platform::UI::CanvasGroup> _panelCanvasGroup;
  Platform::Ref<Platform::UI::Button> _backButton, _appStoreButton, _playStoreButton;
  bool _isShown = false;
  std::string _hubAppDeepLink;
  Platform::EventHandle _leaveSubscription;
  bool _leaveSubscribed = false;
};

}  // namespace CardCollection
