#pragma once
// Buttons of the services screens that leave through a link, all through the deep-link
// system with its store-overlay check on: the card collection's campaign in the services hub,
// a campaign of a named game, and a store page.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace Quillarc {

class CardCollectionDeepLinkButton : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Button> _button;  // editor-set

  void ButtonPressed();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::EventHandle m_click{};
};

class CustomisableDeeplinkEnactor : public Platform::Behaviour {
 public:
  // --- editor-set ---
  std::string _gameName = "qlarc";
  std::string _campaignID;
  std::string _utmContent;

  void BuildAndOpenDeeplink();
};

class storeRedirectButton : public Platform::Behaviour {
 public:
  // --- editor-set ---
  std::string storeURL;
  Platform::Ref<Platform::UI::Button> openStoreButton;
  Platform::Ref<Platform::GameObject> googleStoreScreen;
  Platform::Ref<Platform::GameObject> appleStoreScreen;

  void openStoreScreen();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::EventHandle m_click{};
};

}  // namespace Quillarc
