#pragma once
// The services layer's general message popup: title, text, a confirm button (or its
// destructive look), an optional cancel button and close button, and an icon. Opening it
// makes it take pointer input; any press, or the back key, switches that off before its
// action runs, so one popup takes one press. The popup closes only when its action says so
// (or, without a cancel action, on cancel and close).

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

class InfoPopupScreen : public SDKScreen {
 public:
  class InfoPopupParam : public SDKScreen::SDKScreenParam {
   public:
    InfoPopupParam(std::string title, std::string info, std::string ok, std::string cancel,
                   std::function<void()> okAction, std::function<void()> cancelAction, std::string type,
                   std::string context, bool isBackButtonEnabled, bool isConfirmActionDestructive,
                   std::shared_ptr<Platform::Sprite> icon = nullptr)
        : Title(std::move(title)), Info(std::move(info)), Ok(std::move(ok)), Cancel(std::move(cancel)),
          OkAction(std::move(okAction)), CancelAction(std::move(cancelAction)), Type(std::move(type)),
          Context(std::move(context)), IsBackButtonEnabled(isBackButtonEnabled),
          IsConfirmActionDestructive(isConfirmActionDestructive), Icon(std::move(icon)) {}

    std::string Title;
    std::string Info;
    std::string Ok;
    std::string Cancel;
    std::function<void()> OkAction;
    std::function<void()> CancelAction;
    std::string Type;     // analytics labels of the popup view
    std::string Context;
    bool IsBackButtonEnabled;
    bool IsConfirmActionDestructive;
    std::shared_ptr<Platform::Sprite> Icon;  // none: the screen's own
  };

  void Begin(ScreenType prevScreenType, const Param& data) override;
  void OkAction();
  void CancelAction();
  void CloseAction() { CancelAction(); }
  void SetRaycast(bool value);
  bool ReceivesInput() const;

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::Text> _titleText, _infoText, _okText, _okTextDestructive, _cancelText;
  Platform::Ref<Platform::UI::Button> _buttonCancel, _buttonOk, _buttonOkDestructive, _closeButton;
  Platform::Ref<Platform::UI::Image> _iconImage;
  Platform::Ref<Platform::UI::CanvasGroup> _canvasGroup;

 protected:
  void Awake() override;
  void Update() override;
  // The labels, buttons and icon of the parameter; shared by the items popup.
  void Apply(const InfoPopupParam& param);

 private:
  std::function<void()> _okAction;
  std::function<void()> _cancelAction;
  bool _isBackButtonEnabled = true;
  std::shared_ptr<Platform::Sprite> _defaultIconSprite;
  bool m_backWasDown = false;
};

}  // namespace Quillarc
