#pragma once
// ViewHeader: the top of a screen: a localised title, the back button and an actions area,
// each of which can be switched off. It lays itself out whenever it is enabled and on every
// editor change.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Text;
}

namespace Tessarine::UIKit {

class BackButtonHandler;

class ViewHeader : public Platform::Behaviour {
 public:
  static constexpr const char* kMissingTitle = "Set Screen Name";

  // --- editor settings ---
  bool useLabel = true;
  bool useBackButton = false;
  bool useActions = false;
  float animationDelay = 0.0f;  // seconds before the title's text animation starts
  Platform::LocalizedString labelLocalization;
  Platform::Ref<Platform::UI::Text> label;            // else the first text below the header
  Platform::Ref<BackButtonHandler> backButton;        // else the first one below the header
  Platform::Ref<Platform::GameObject> actions;

  // With a delay, the text animator's wait tag goes in front of the text.
  void SetLabel(std::string text);
  void UpdateScreenLabel();
  void ToggleBackButton(bool show);
  void ToggleLabel(bool show);
  void ToggleActions(bool show);
  void Initialise();
  // What the editor runs on a change of a setting.
  void OnValidate() { Initialise(); }

 protected:
  void OnEnable() override { Initialise(); }
};

}  // namespace Tessarine::UIKit
