#include "game/ui/popups/PopupTemplates.hpp"

#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/popups/ConfirmationDialoguePopup.hpp"
#include "game/ui/popups/PopupBacking.hpp"
#include "game/ui/popups/PopupStack.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;

namespace {

void BuildPopupStack(GameObject& root) {
  Fill(root);
  auto& stack = root.AddComponent<PopupStack>();
  GameObject& main = Child(root, "Main");
  GameObject& veilContainer = Child(main, "Veil");
  GameObject& veil = Child(veilContainer, "PopupBacking");
  veil.AddComponent<Platform::UI::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  veil.AddComponent<Platform::UI::CanvasGroup>();
  veil.AddComponent<Platform::UI::Button>();
  auto& backing = veil.AddComponent<PopupBacking>();
  GameObject& inactive = Child(main, "Inactive");
  GameObject& active = Child(main, "Active");
  stack._rectMain = Platform::UI::RectTransform::Of(main);
  stack._rectVeil = Platform::UI::RectTransform::Of(veilContainer);
  stack._rectInactive = Platform::UI::RectTransform::Of(inactive);
  stack._rectActive = Platform::UI::RectTransform::Of(active);
  stack._veil = &backing;
}

void BuildConfirmationDialogue(GameObject& root) {
  Child(root, "Panel", {900.0f, 500.0f});
  auto& dialogue = root.AddComponent<ConfirmationDialoguePopup>();
  dialogue._txtQuestion = &AddText(root, "Question");
  GameObject& yesNo = Child(root, "YesNo");
  dialogue._groupYesNo = &yesNo;
  dialogue._btnYes = &AddButton(yesNo, "Yes", "Yes");
  dialogue._btnNo = &AddButton(yesNo, "No", "No");
  GameObject& confirm = Child(root, "Confirm");
  dialogue._groupConfirm = &confirm;
  dialogue._btnConfirm = &AddButton(confirm, "Continue", "Continue");
}

}  // namespace

void RegisterPopupTemplates() {
  UITemplates::Register(Platform::Template("PopupStack", BuildPopupStack));
  UITemplates::Register(Platform::Template("ConfirmationDialoguePopup", BuildConfirmationDialogue));
}

}  // namespace SKV::UI
