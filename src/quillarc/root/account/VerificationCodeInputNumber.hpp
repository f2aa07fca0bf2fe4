#pragma once
// One digit box of a one-time code input.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Quillarc {

class VerificationCodeInputNumber : public Platform::Behaviour {
 public:
  // 0 to 9 show as their digit; anything larger is refused with a console warning.
  void SetNumber(unsigned number);
  void ClearNumber();
  bool HasNumber() const;
  bool IsSelected() const noexcept { return _isSelected; }
  void SetIsSelected(bool selected);

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::Text> _textBox;
  Platform::Ref<Platform::GameObject> _selectedVisuals;
  Platform::Event<> _onSelected;

 protected:
  void OnEnable() override { ClearNumber(); }

 private:
  bool _isSelected = false;
};

}  // namespace Quillarc
