/*
 * Builds the purchase overlays in code and registers them as popups. Each template is a constant
 * whose function fills a root object with children and components, and
 * AddPurchaseScreenConfigurations wraps the templates in configurations for the caller's list.
 * AddPurchaseButton works on a rail directly, adding the buy button and the button that opens the
 * explanation. The confirmation has its own component, while the plain messages share
 * MessageScreen.
 */
#include "quillarc/seasonpass/ui/purchase/SeasonPassPurchaseTemplates.hpp"

#include <algorithm>
#include <optional>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"
#include "quillarc/seasonpass/ui/purchase/SeasonPassPurchase.hpp"
#include "quillarc/seasonpass/ui/purchase/SeasonPassPurchaseConfirmation.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

using Platform::GameObject;

GameObject& Child(GameObject& parent, const char* name) {
  GameObject& child = GameObject::Create(name, parent.transform());
  Platform::UI::RectTransform::Of(child);
  return child;
}

// Loaded on first use and kept in a static, so the returned pointer stays valid after the call. A
// load that yields nothing is not remembered: the caller gets null and the next call tries again.
const ::Quillarc::Economy::CurrenciesConfig* Currencies() {
  static std::optional<::Quillarc::Economy::CurrenciesConfig> config;
  if (!config) config = ::Quillarc::Economy::CurrenciesConfig::Load();
  return config ? &*config : nullptr;
}

// A screen of one text and a close button that pops it.
class MessageScreen final : public SDKScreen {
 public:
  Platform::Ref<Platform::UI::Button> _close;

 protected:
  void Start() override {
    if (Platform::UI::Button* close = _close.Get())
      close->onClick().Add([] {
        // Pops whatever is on top, without checking that it is this screen; that fits a popup
        // whose button can be pressed only while nothing covers it.
        if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
      });
  }
};

// The text is captured as a bare pointer and read when the template's function runs, so it has to
// outlive the template. String literals, as passed below, do.
Platform::Template MessageTemplate(const char* name, const char* text) {
  return Platform::Template(name, [text](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    auto& screen = root.AddComponent<MessageScreen>();
    Child(root, "Text").AddComponent<Platform::UI::Text>().SetText(text);
    screen._close = &Child(root, "Close").AddComponent<Platform::UI::Button>();
  });
}

// The nesting matters to the confirmation's fitting step: Container takes the anchors and insets,
// Viewport gives the available size, and Content is what gets scaled.
const Platform::Template kConfirmation("SeasonPassPurchaseConfirmation", [](GameObject& root) {
  auto& rootRect = Platform::UI::RectTransform::Of(root);
  auto& confirmation = root.AddComponent<SeasonPassPurchaseConfirmation>();
  confirmation._root = &rootRect;
  GameObject& container = Child(root, "Container");
  confirmation._container = &Platform::UI::RectTransform::Of(container);
  GameObject& viewport = Child(container, "Viewport");
  confirmation._viewport = &Platform::UI::RectTransform::Of(viewport);
  GameObject& content = Child(viewport, "Content");
  confirmation._content = &Platform::UI::RectTransform::Of(content);
  // The description and both buttons sit under Content, so they shrink and grow together. Placed
  // outside it, a button would keep its size and be left out of the measured height.
  confirmation._descriptionLabel = &Child(content, "Description").AddComponent<Platform::UI::Text>();
  confirmation.PassPurchaseDescriptionLoc = "SDKLocalization/SeasonPass/PURCHASE_DESCRIPTION";
  confirmation._acceptButton = &Child(content, "Yes").AddComponent<Platform::UI::Button>();
  confirmation._rejectButton = &Child(content, "No").AddComponent<Platform::UI::Button>();
});

// The error popup: the services' generic failure, with an OK that closes it.
const Platform::Template kErrorPopup("ErrorPopup", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  auto& screen = root.AddComponent<MessageScreen>();
  Child(root, "Text").AddComponent<Platform::UI::Text>().SetText("Something went wrong. Please try again later.");
  screen._close = &Child(root, "Ok").AddComponent<Platform::UI::Button>();
});

const Platform::Template kProcessPurchase = MessageTemplate("ModalSeasonPassProcessPurchase", "Premium unlocked!");
const Platform::Template kInformation =
    MessageTemplate("SeasonPassPurchaseInformation", "The premium rail adds a reward to many levels of the season.");

// One template serves both orientations, so a screen built from it has to adapt by itself, as the
// confirmation does through IsLandscape.
SDKScreenConfiguration Popup(ScreenType type, const Platform::Template& screen) {
  SDKScreenConfiguration configuration;
  configuration._screenType = type;
  configuration._isPopup = true;
  configuration._portrait = configuration._landscape = screen;
  return configuration;
}

}  // namespace

void AddPurchaseButton(GameObject& rail) {
  GameObject& buy = Child(rail, "Buy");
  auto& purchase = buy.AddComponent<SeasonPassPurchase>();
  purchase._button = &buy.AddComponent<Platform::UI::Button>();
  // Borrowed from the static above and null when the configuration could not be loaded, so the
  // component must cope without it.
  purchase._currenciesConfig = Currencies();
  purchase.RailType = Framework::Systems::SeasonPass::SeasonPassRailV2::RailType::Premium;
  GameObject& info = Child(rail, "PremiumInfo");
  auto& opener = info.AddComponent<SeasonPassPurchaseInformationButton>();
  // The handler holds a reference that can be tested, not a bare pointer, so a click after the
  // component is gone does nothing.
  Platform::Ref<SeasonPassPurchaseInformationButton> ref = &opener;
  info.AddComponent<Platform::UI::Button>().onClick().Add([ref] {
    if (ref) ref->OnClick();
  });
}

void AddPurchaseScreenConfigurations(std::vector<SDKScreenConfiguration>& configurations) {
  configurations.push_back(Popup(ScreenType::SeasonPassPurchaseConfirmation, kConfirmation));
  configurations.push_back(Popup(ScreenType::ModalSeasonPassProcessPurchase, kProcessPurchase));
  configurations.push_back(Popup(ScreenType::SeasonPassPurchaseInformation, kInformation));
  // Looks at what the list already holds, so the program's own configurations must be added before
  // this call for its error popup to win. The three entries above are added without such a check,
  // so a second call on the same list would repeat them.
  const bool hasError = std::any_of(configurations.begin(), configurations.end(),
                                    [](const SDKScreenConfiguration& c) { return c._screenType == ScreenType::ErrorPopup; });
  if (!hasError) configurations.push_back(Popup(ScreenType::ErrorPopup, kErrorPopup));
}

}  // namespace Quillarc::UI::SeasonPass
