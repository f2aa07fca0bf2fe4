/*
 * Builds the card screens in code instead of loading them from assets. A builder creates the child
 * objects under the root it is given, collects pointers to the ones its component needs in a Parts
 * struct, and hands that struct to the component's Link as the last step. Two paths lead out of
 * here: RegisterCardTemplates puts templates into the interface's registry under their names,
 * while AddCardScreens gives the unlock panel to the services overlay by screen type.
 */
#include "game/cards/CardTemplates.hpp"

#include "game/cards/collection/CardCollectionScreen.hpp"
#include "game/cards/ftf/FTF_EndScreen.hpp"
#include "game/cards/ftf/FirstTimeFlowPopup.hpp"
#include "game/cards/unlock/CardDisplayTemplate.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "game/cards/view/CardsRendering.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace CardCollection {

using namespace SKV::UI::TemplateParts;
using Platform::GameObject;
using Platform::UI::RectTransform;

namespace {

void BuildFirstTimeFlowPopup(GameObject& root) {
  Fill(root);
  FirstTimeFlowPopup::Parts parts;
  GameObject& backing = Child(root, "Backing");
  AddImage(backing, "Dim").SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  // This group covers the dimmed backing alone, while the profile button below gets a group of its
  // own, so the opacity of one can change without touching the other.
  parts.backingCanvasGroup = &backing.AddComponent<Platform::UI::CanvasGroup>();
  // The popup's own services button, kept on the toolbar's anchor.
  Platform::UI::Button& profile = AddButton(root, "ProfileButton", {120.0f, 120.0f}, {860.0f, 440.0f});
  parts.profileButton = &profile;
  parts.profileButtonCanvasGroup = &profile.gameObject().AddComponent<Platform::UI::CanvasGroup>();
  parts.ftfProfileButtonRectTransform = &RectTransform::Of(profile.gameObject());

  GameObject& container = Child(root, "PanelContainer");
  parts.panelContainer = &container;
  GameObject& panel = Child(container, "Panel", {900.0f, 520.0f});
  parts.panelObject = &panel;
  AddImage(panel, "Background").SetColor({0.08f, 0.10f, 0.18f, 0.95f});
  AddText(panel, "Title", {820.0f, 90.0f}, {0.0f, 170.0f}, "A free card pack waits in the season pass");
  AddText(panel, "Body", {820.0f, 160.0f}, {0.0f, 30.0f}, "Tap the services button to claim it and open your first cards");
  parts.backButton = &AddButton(panel, "BackButton", {80.0f, 80.0f}, {400.0f, 210.0f}, "X");

  // The pack opening, waiting for the claim.
  GameObject& unlock = Child(root, "UnlockContainer");
  // Container and opening are linked separately, because the popup needs the container to switch
  // the whole opening on and the UI component to drive it.
  unlock.SetActive(false);
  auto& unlockUI = Child(unlock, "UnlockUI").AddComponent<CardsUI_UnlockUI>();
  // The opening gets the builder function rather than finished cards, since the number of cards is
  // not known while the popup is being laid out.
  unlockUI.SetTemplate(&CardDisplayTemplate::Build);
  parts.unlockContainer = &unlock;
  parts.unlockUI = &unlockUI;
  GameObject& loading = Child(root, "LoadingContainer", {160.0f, 160.0f});
  loading.SetActive(false);
  AddImage(loading, "Spinner");
  parts.loadingContainer = &loading;
  // Link has to stay last: a part assigned after it would not be in the struct the popup receives.
  root.AddComponent<FirstTimeFlowPopup>().Link(parts);
}

void BuildEndScreen(GameObject& root) {
  Fill(root);
  FTF_EndScreen::Parts parts;
  GameObject& panel = Child(root, "Panel");
  parts.panelCanvasGroup = &panel.AddComponent<Platform::UI::CanvasGroup>();
  AddImage(panel, "Background").SetColor({0.05f, 0.06f, 0.12f, 0.92f});
  AddText(panel, "Title", {900.0f, 100.0f}, {0.0f, 200.0f}, "Your first cards are in your collection");
  AddText(panel, "Body", {900.0f, 120.0f}, {0.0f, 80.0f}, "See them all in the hub app");
  parts.backButton = &AddButton(panel, "BackButton", {80.0f, 80.0f}, {520.0f, 300.0f}, "X");
  // The store buttons are 300 wide with anchors 340 apart, which leaves a gap of 40 between them.
  parts.appStoreButton = &AddButton(panel, "AppStoreButton", {300.0f, 90.0f}, {-170.0f, -120.0f}, "App Store");
  parts.playStoreButton = &AddButton(panel, "PlayStoreButton", {300.0f, 90.0f}, {170.0f, -120.0f}, "Google Play");
  root.AddComponent<FTF_EndScreen>().Link(parts);
}

// The component creates its own children in Awake, so the root needs nothing else and there are no
// parts to link.
void BuildCollectionScreen(GameObject& root) { root.AddComponent<CardCollectionScreen>(); }

// Shares the card builder with the first-time-flow popup, so cards look alike in both openings. It
// is not registered by name; AddCardScreens is its one user.
const Platform::Template kUnlockPanel("CardsUnlockPanel", [](GameObject& root) {
  Fill(root);
  root.AddComponent<CardsUI_UnlockUI>().SetTemplate(&CardDisplayTemplate::Build);
});

}  // namespace

void AddCardScreens(Quillarc::ScreenManager& screens) {
  Quillarc::SDKScreenConfiguration unlock;
  unlock._screenType = Quillarc::ScreenType::Cards_UnlockPack;
  // One panel serves both orientations, since it fills whatever root it is given.
  unlock._portrait = unlock._landscape = kUnlockPanel;
  screens.AddScreenConfigurations({unlock});
}

// The names are lookup keys and must match the interface configuration exactly. Note that
// "FTFEndScreen" has no underscore although its class does. The card row's template brings its own
// name.
void RegisterCardTemplates() {
  SKV::UI::UITemplates::Register(Platform::Template("FirstTimeFlowPopup", &BuildFirstTimeFlowPopup));
  SKV::UI::UITemplates::Register(Platform::Template("FTFEndScreen", &BuildEndScreen));
  SKV::UI::UITemplates::Register(CardsRendering::SceneTemplate());
  SKV::UI::UITemplates::Register(Platform::Template("CardCollectionScreen", &BuildCollectionScreen));
}

}  // namespace CardCollection
