#pragma once
// The question any part of the game asks with accept and decline callbacks. A confirm-only
// dialogue shows one button, and the back key stays blocked until it is answered. Answering
// closes the dialogue before the callback runs, so a callback may open another popup (this
// one included).

#include <functional>
#include <string>

#include "game/core/root/ManagerRef.hpp"
#include "game/ui/popups/UIPopupBase.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::Managers {
class IUIManager;
}

namespace SKV::UI {

class ConfirmationDialoguePopup : public UIPopupBase {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Button> _btnYes;
  Platform::Ref<Platform::UI::Button> _btnNo;
  Platform::Ref<Platform::UI::Button> _btnConfirm;
  Platform::Ref<Platform::GameObject> _groupYesNo;
  Platform::Ref<Platform::GameObject> _groupConfirm;
  Platform::Ref<Platform::UI::Text> _txtQuestion;

  void Load() override;
  // `declineButtonText` is not shown: the decline button keeps its label.
  void Configure(const std::string& question, std::function<void()> onAccept, std::function<void()> onDecline,
                 bool confirmOnly, const std::string& acceptButtonText = {},
                 const std::string& declineButtonText = {});
  // The confirm button reads the localised "continue".
  void ResetConfirmButtonLabel();
  void Accept();
  void Decline();

  const Platform::UI::Text* ConfirmLabel() const noexcept { return _txtConfirm.Get(); }

 private:
  void Answer(const std::function<void()>& callback);

  std::function<void()> _acceptCallback;
  std::function<void()> _declineCallback;
  ManagerRef<Managers::IUIManager> _uiManager;
  Platform::Ref<Platform::UI::Text> _txtConfirm;
};

}  // namespace SKV::UI
