#pragma once
// DeleteProfileInput: the field where the player types a confirmation word before a
// destructive step. It is valid only while the text is that word (in any letter case), and
// shows so through the border's and icon's colours and the icon's picture.

#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/ColorSynchronizer.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace Tessarine::UIKit {

class DeleteProfileInput : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::string validColour;  // palette entry ids
  std::string invalidColour;
  std::shared_ptr<Platform::Sprite> validIcon;
  std::shared_ptr<Platform::Sprite> invalidIcon;
  Platform::Ref<Platform::UI::InputField> inputField;
  Platform::Ref<Platform::UI::Image> border;
  Platform::Ref<Platform::UI::ColorSynchronizer> borderColourSynchronizer;
  Platform::Ref<Platform::UI::Image> icon;
  Platform::Ref<Platform::UI::ColorSynchronizer> iconColourSynchronizer;
  std::string comparisonString = "delete";

  bool IsValid() const noexcept { return isValid; }
  // Stores the value, then tests the text again: the state always reflects the text.
  void SetIsValid(bool value);
  Platform::UI::InputField* InputField() const { return inputField.Get(); }

  // Whether `text` is `word` regardless of letter case (Unicode case folding, the same in
  // every language).
  static bool MatchesIgnoringCase(const std::string& text, const std::string& word);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Validate();

  bool isValid = false;
  Platform::Ref<Platform::UI::InputField> _listenedField;
  Platform::EventHandle _textHandle;
};

}  // namespace Tessarine::UIKit
