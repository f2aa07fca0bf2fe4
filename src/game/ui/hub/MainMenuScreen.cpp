#include "game/ui/hub/MainMenuScreen.hpp"

#include "game/core/managers/IFirstTimeFlowPopup.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace SKV::UI {

namespace {

using namespace TemplateParts;
using Platform::GameObject;

Managers::UIManager* Interface() { return GameManager::Get<Managers::UIManager>(); }

Managers::IFirstTimeFlowPopup* FirstTimeFlowPopup() {
  const Managers::UIManager* ui = Interface();
  return ui ? ui->FirstTimeFlowPopup() : nullptr;
}

// The toolbar along the top: the services anchor at its right end, the highlights button
// beside it.
void BuildMainScreen(GameObject& root) {
  Fill(root);
  auto& screen = root.AddComponent<MainMenuScreen>();
  GameObject& bar = Child(root, "Toolbar", {1920.0f, 140.0f}, {0.0f, 470.0f});
  auto& toolbar = bar.AddComponent<Toolbar>();
  toolbar._qlarcAnchor = &Platform::UI::RectTransform::Of(Child(bar, "QlarcAnchor", {120.0f, 120.0f}, {860.0f, 0.0f}));
  toolbar._highlightsButton = &AddButton(bar, "HighlightsButton", {120.0f, 120.0f}, {700.0f, 0.0f});
  screen._toolbar = &toolbar;
}

}  // namespace

void MainMenuScreen::Load() {
  if (Managers::UIManager* ui = Interface()) ui->SetMainMenuScreen(this);
}

void MainMenuScreen::Free() {
  LinkFTFToToolbar(false);
  if (Managers::UIManager* ui = Interface(); ui && ui->MainMenuScreen() == this) ui->SetMainMenuScreen(nullptr);
  UIElement::Free();
}

void MainMenuScreen::LinkFTFToToolbar(bool flag) {
  Managers::IFirstTimeFlowPopup* popup = FirstTimeFlowPopup();
  if (!popup) return;
  const Toolbar* toolbar = _toolbar.Get();
  Platform::UI::RectTransform* anchor = toolbar ? toolbar->QlarcAnchor() : nullptr;
  // Without the toolbar the popup hides nothing while it shows: the game canvas root in its
  // place would take the whole interface down with it.
  popup->LinkQlarcButton(flag && anchor ? &anchor->gameObject() : nullptr);
}

void MainMenuScreen::ShowFTFFromToolbar(bool flag) {
  Managers::IFirstTimeFlowPopup* popup = FirstTimeFlowPopup();
  if (!popup) return;
  if (!flag) {
    popup->Hide();
    return;
  }
  const Toolbar* toolbar = _toolbar.Get();
  Platform::UI::RectTransform* anchor = toolbar ? toolbar->QlarcAnchor() : nullptr;
  popup->Show(anchor ? &anchor->transform() : nullptr);
}

void RegisterMainMenuTemplates() { UITemplates::Register(Platform::Template("MainScreen", BuildMainScreen)); }

}  // namespace SKV::UI
