/*
 * Shows one message with its buttons and hands the press to the caller's callbacks. Awake wires
 * the buttons and remembers the icon; Begin copies the parameter into the widgets and the stored
 * actions, then turns on pointer input. OkAction and CancelAction turn it off again before they
 * run the stored action, and Update maps the Escape key to CancelAction.
 */
#include "quillarc/root/screens/InfoPopupScreen.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/input/InputDevices.hpp"

namespace Quillarc {

namespace {

void Show(const Platform::Ref<Platform::UI::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

void SetLabel(const Platform::Ref<Platform::UI::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void InfoPopupScreen::Awake() {
  if (_buttonOk) _buttonOk->onClick().Add([this] { OkAction(); });
  if (_buttonOkDestructive) _buttonOkDestructive->onClick().Add([this] { OkAction(); });
  if (_buttonCancel) _buttonCancel->onClick().Add([this] { CancelAction(); });
  if (_closeButton) _closeButton->onClick().Add([this] { CloseAction(); });
  // Kept so that a popup without an icon of its own gets this one back, not the icon of the popup
  // before it.
  if (_iconImage) _defaultIconSprite = _iconImage->sprite();
}

void InfoPopupScreen::Begin(ScreenType, const Param& data) {
  auto* param = dynamic_cast<const InfoPopupParam*>(data.get());
  if (!param) {
    // Every caller passes one; a push without it still opens a usable popup.
    Platform::Console::LogError("[InfoPopupScreen] opened without its parameter");
    SetRaycast(true);
    return;
  }
  Apply(*param);
  if (param->Type.empty() || param->Context.empty())
    Platform::Console::LogError("[InfoPopupScreen] the popup has no analytics type or context: its view will be invalid");
  _isBackButtonEnabled = param->IsBackButtonEnabled;
  SetRaycast(true);
}

void InfoPopupScreen::Apply(const InfoPopupParam& param) {
  SetLabel(_titleText, param.Title);
  SetLabel(_infoText, param.Info);
  SetLabel(_okText, param.Ok);
  // Both confirm buttons get the same text, as only one of them is shown.
  SetLabel(_okTextDestructive, param.Ok);
  SetLabel(_cancelText, param.Cancel);
  _okAction = param.OkAction;
  _cancelAction = param.CancelAction;
  Show(_closeButton, param.IsBackButtonEnabled);
  // Needs both an action and a label: an action with an empty label leaves the button hidden.
  Show(_buttonCancel, param.CancelAction && !param.Cancel.empty());
  Show(_buttonOk, !param.IsConfirmActionDestructive);
  Show(_buttonOkDestructive, param.IsConfirmActionDestructive);
  if (_iconImage) _iconImage->SetSprite(param.Icon ? param.Icon : _defaultIconSprite);
}

void InfoPopupScreen::SetRaycast(bool value) {
  if (_canvasGroup) _canvasGroup->SetBlocksRaycasts(value);
}

bool InfoPopupScreen::ReceivesInput() const { return !_canvasGroup || _canvasGroup->blocksRaycasts(); }

void InfoPopupScreen::OkAction() {
  // Comes before the callback, so an action that calls SetRaycast(true) to keep the popup in use
  // has the last word.
  SetRaycast(false);
  if (_okAction) _okAction();
}

void InfoPopupScreen::CancelAction() {
  SetRaycast(false);
  if (_cancelAction)
    _cancelAction();
  else
    PopScreen();
}

void InfoPopupScreen::Update() {
  // The back key counts when it goes down, once per press.
  Platform::Keyboard* keyboard = Platform::Keyboard::current();
  const bool down = keyboard && keyboard->IsPressed(Platform::Key::Escape);
  // True only in the frame where the key goes from up to down: a key held for three frames gives
  // true, false, false.
  const bool pressed = down && !m_backWasDown;
  m_backWasDown = down;
  if (pressed && _isBackButtonEnabled) CancelAction();
}

}  // namespace Quillarc
