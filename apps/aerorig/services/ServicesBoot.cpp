#include "services/ServicesBoot.hpp"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "game/cards/CardTemplates.hpp"
#include "game/ui/layout/CanvasSortingOrder.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/CanvasScaler.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/video/VideoPlayer.hpp"
#include "platform/engine/web/WebView.hpp"
#include "quillarc/accounts/datasources/DataSourceManager.hpp"
#include "quillarc/accounts/profile/ProfileScreenTemplates.hpp"
#include "quillarc/accounts/screens/AccountScreenTemplates.hpp"
#include "quillarc/challenges/inbox/ui/InboxTemplates.hpp"
#include "quillarc/challenges/ui/ChallengeTemplates.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/economy/wallet/CurrencyRewardTemplates.hpp"
#include "quillarc/economy/wallet/WalletDataManager.hpp"
#include "quillarc/economy/wallet/WalletModalScreen.hpp"
#include "quillarc/root/DebugMenu.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/account/DeleteVerificationModalTemplate.hpp"
#include "quillarc/root/account/LoginModalTemplate.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"
#include "quillarc/root/screens/WebViewScreen.hpp"
#include "quillarc/root/splash/SplashScreen.hpp"
#include "quillarc/root/utils/UtilManager.hpp"
#include "quillarc/root/widgets/AdPlacement.hpp"
#include "quillarc/root/widgets/FeedbackListener.hpp"
#include "quillarc/root/widgets/QlarcAudioCues.hpp"
#include "quillarc/services/ads/levelplay/LevelPlayAdsConfig.hpp"
#include "quillarc/seasonpass/ui/SeasonPassTemplates.hpp"

namespace Aerorig {

namespace {

// The message popup: its labels, its confirm, cancel and close buttons and its input fader.
const Platform::Template kInfoPopup("InfoPopup", [](Platform::GameObject& root) {
  auto& popup = root.AddComponent<Quillarc::InfoPopupScreen>();
  auto child = [&](const char* name) -> Platform::GameObject& { return Platform::GameObject::Create(name, root.transform()); };
  popup._titleText = &child("Title").AddComponent<Platform::UI::Text>();
  popup._infoText = &child("Info").AddComponent<Platform::UI::Text>();
  popup._okText = &child("OkLabel").AddComponent<Platform::UI::Text>();
  auto button = [&](const char* name, std::string_view kind) {
    Platform::GameObject& object = child(name);
    // Before the button: the press sounds even when it closes the popup.
    object.AddComponent<Quillarc::ButtonFeedbackListener>().SetFeedbackID(Quillarc::ButtonTypeID::Named(kind));
    return &object.AddComponent<Platform::UI::Button>();
  };
  popup._buttonOk = button("Ok", "Confirm");
  popup._buttonCancel = button("Cancel", "Close");
  popup._closeButton = button("Close", "Close");
  popup._canvasGroup = &root.AddComponent<Platform::UI::CanvasGroup>();
});

// A web page: its frame to fit the view to and its loading icon.
const Platform::Template kWebViewScreen("WebViewScreen", [](Platform::GameObject& root) {
  auto& screen = root.AddComponent<Quillarc::WebViewScreen>();
  Platform::GameObject& frame = Platform::GameObject::Create("Frame", root.transform());
  screen._webViewContainer = &Platform::UI::RectTransform::Of(frame);
  Platform::GameObject& spinner = Platform::GameObject::Create("Loading", root.transform());
  screen._loadingIcon = &spinner;
});

// The wallet's screen, which the wallet bar opens.
const Platform::Template kWalletScreen("WalletModal", [](Platform::GameObject& root) {
  root.AddComponent<Quillarc::WalletModalScreen>();
});

// The interstitial ad unit the ad mediation keeps loaded, as the shipped asset names it.
std::string InterstitialAdUnit() {
  static const std::optional<Quillarc::LevelPlayAdsConfig> config = Quillarc::LevelPlayAdsConfig::Load();
  if (!config || config->PreLoadAdsConfig.InterstitialAdUnitIds().empty()) return {};
  return config->PreLoadAdsConfig.InterstitialAdUnitIds().front();
}

// The developer panel's forced interstitial: a button that plays the preloaded interstitial
// unit through an ad placement, whatever the game is doing.
Platform::GameObject& ForceInterstitialEntry(Platform::GameObject& entry) {
  Platform::GameObject::Create("Label", entry.transform()).AddComponent<Platform::UI::Text>().SetText("Force interstitial");
  auto& placement = entry.AddComponent<Quillarc::AdPlacement>();
  placement._placementIdGoogle = InterstitialAdUnit();
  placement._type = Quillarc::AdPlacement::AdType::Interstitial;
  Platform::Ref<Quillarc::AdPlacement> shown = &placement;
  entry.AddComponent<Platform::UI::Button>().onClick().Add([shown] {
    if (auto* ad = shown.Get()) ad->ShowAd();
  });
  return entry;
}

// The developer panel of the boot scene: its entries, each a button whose label is the format
// the entry fills in and whose press runs the entry's action.
void AddDebugMenu(Platform::GameObject& overlay, const Quillarc::Economy::CurrenciesConfig* currencies) {
  using Quillarc::DebugMenu;
  Platform::GameObject& object = Platform::GameObject::Create("DebugMenu", overlay.transform());
  object.SetActive(false);
  auto& menu = object.AddComponent<DebugMenu>();
  // The buttons outlive nothing they call: the menu may go first.
  const Platform::Ref<DebugMenu> bound(&menu);
  auto on = [&](Platform::UI::Button& button, void (DebugMenu::*action)()) {
    button.onClick().Add([bound, action] {
      if (DebugMenu* target = bound.Get()) (target->*action)();
    });
    return &button;
  };
  auto part = [&](const char* name, Platform::Transform& parent) -> Platform::GameObject& {
    return Platform::GameObject::Create(name, parent);
  };
  menu._debugContainer = &part("Development", object.transform());
  menu._debugMenuContent = &part("Content", menu._debugContainer->transform());
  menu._releaseContainer = &part("Release", object.transform());
  Platform::Transform& content = menu._debugMenuContent->transform();
  auto entry = [&](const char* name, const char* format, void (DebugMenu::*action)(),
                   Platform::Transform* parent = nullptr) {
    Platform::GameObject& button = part(name, parent ? *parent : content);
    Platform::GameObject::Create("Label", button.transform()).AddComponent<Platform::UI::Text>().SetText(format);
    return on(button.AddComponent<Platform::UI::Button>(), action);
  };
  Platform::GameObject& open = part("OpenButton", menu._debugContainer->transform());
  menu._debugMenuToggleGraphic = &open.AddComponent<Platform::UI::Image>();
  on(open.AddComponent<Platform::UI::Button>(), &DebugMenu::ToggleDebugMenuContent);
  entry("HideOpenButton", "Hide the panel's button", &DebugMenu::ToggleDebugMenuButtonVisibility);
  menu._crashWhenButton = entry("CrashWhen", "Crash when: {0}", &DebugMenu::CycleCrashWhen);
  menu._crashNativeToggle = entry("CrashNative", "Native crash: {0}", &DebugMenu::ToggleCrashNative);
  menu._userIdInfo = entry("UserId", "User: {0}", &DebugMenu::RefreshUserId);
  menu._nakamaIdInfo = entry("BackendUserId", "Back-end user: {0}", &DebugMenu::RefreshNakamaId);
  menu._satoriIdInfo = entry("LiveOpsId", "Live operations: {0}", &DebugMenu::RefreshSatoriId);
  menu._nakamaUserInfo = entry("BackendUserName", "Back-end name: {0}", &DebugMenu::RefreshNakamaUser);
  menu._vendorIdInfo = entry("VendorId", "Vendor: {0}", &DebugMenu::RefreshVendorId);
  menu._currenciesConfig = currencies;
  menu._currencyInfo = entry("Currencies", "{0}", &DebugMenu::RefreshCurrencies);
  // Changing the economy from here has no effect in this build: its buttons stay unbound.
  auto inert = [&](const char* name, const char* label) {
    Platform::GameObject& button = part(name, content);
    Platform::GameObject::Create("Label", button.transform()).AddComponent<Platform::UI::Text>().SetText(label);
    return &button.AddComponent<Platform::UI::Button>();
  };
  menu._addCurrencyButton = inert("AddCurrency", "Add");
  menu._clearEconomyButton = inert("ClearEconomy", "Clear economy");
  menu._clearInventory = inert("ClearInventory", "Clear inventory");
  entry("ResetCardStorage", "Reset card storage", &DebugMenu::ResetCardStorage);
  menu._seasonPassStatusInfo = entry("SeasonPassStatus", "{0} {1} {2} {3}", &DebugMenu::RefreshSeasonPassStatus);
  menu._seasonPassXpInfo = entry("SeasonPassXp", "Level {0}: {1}", &DebugMenu::RefreshSeasonPassXp);
  menu._resetSeasonPassButton = inert("ResetSeasonPass", "Reset season pass");
  menu._adsSystemInfoButton = entry("AdsSystem", "{0} {1} {2} {3} {4} {5}", &DebugMenu::RefreshAdsSystemStatus);
  menu._forceInterstitialButton = &ForceInterstitialEntry(part("ForceInterstitial", content));
  entry("ViewUserData", "View user data", &DebugMenu::ViewUserDataTap, &menu._releaseContainer->transform());
  object.SetActive(true);
}

bool MetaGameSystemsRun() {
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  if (!root) return false;
  auto backend = root->ProviderRegistry().GetProviderWithType<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider>();
  return backend && backend->IsHeroicLabsSystemsInitialised();
}

// The currencies' display configuration, an asset every device reads alike.
const Quillarc::Economy::CurrenciesConfig* Currencies() {
  static const std::optional<Quillarc::Economy::CurrenciesConfig> config = Quillarc::Economy::CurrenciesConfig::Load();
  return config ? &*config : nullptr;
}

// "FreeCurrency 500, PremiumCurrency 20 (+5)": the wallet as the economy holds it, each
// change since the last look in brackets.
std::string WalletLine(const Quillarc::Framework::Systems::Economy::CurrencyMap& wallet,
                       const std::map<std::string, std::int64_t>& before) {
  std::string line;
  for (const auto& [id, currency] : wallet) {
    if (!currency) continue;
    if (!line.empty()) line += ", ";
    line += id + " " + std::to_string(currency->Quantity);
    auto old = before.find(id);
    const std::int64_t delta = currency->Quantity - (old == before.end() ? 0 : old->second);
    if (!before.empty() && delta != 0) line += delta > 0 ? " (+" + std::to_string(delta) + ")" : " (" + std::to_string(delta) + ")";
  }
  return line.empty() ? std::string("empty") : line;
}

std::string TimeScale() {
  char text[32];
  std::snprintf(text, sizeof text, "%g", Platform::Time::timeScale());
  return text;
}

}  // namespace

ServicesBoot BuildServicesBoot() {
  ServicesBoot boot;
  Platform::GameObject& overlay = Platform::GameObject::Create("QuillarcOverlay");
  overlay.SetActive(false);
  auto& screens = overlay.AddComponent<Quillarc::ScreenManager>();
  boot.screens = &screens;
  // The overlay's screens lie on a canvas of their own over the game's: they are drawn over
  // it, laid out on the same reference screen, and stay loaded with the overlay across scene
  // loads, as a screen closed without being destroyed is opened again.
  Platform::GameObject& screensCanvas = Platform::GameObject::Create("QuillarcScreens", overlay.transform());
  screensCanvas.SetLayer(Platform::LayerMask::NameToLayer("UI"));
  auto& screensRoot = Platform::UI::RectTransform::Of(screensCanvas);
  screensRoot.SetAnchorMin({0.0f, 0.0f});
  screensRoot.SetAnchorMax({1.0f, 1.0f});
  auto& canvas = screensCanvas.AddComponent<Platform::UI::Canvas>();
  canvas.SetRenderMode(Platform::UI::RenderMode::ScreenSpaceOverlay);
  // Its order from the table, given when the overlay wakes.
  screensCanvas.AddComponent<SKV::CanvasSortingOrder>().m_type = SKV::CanvasSortingOrder::Type::QuillarcScreen;
  auto& scaler = screensCanvas.AddComponent<Platform::UI::CanvasScaler>();
  scaler.SetUiScaleMode(Platform::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1920.0f, 1080.0f});
  scaler.SetScreenMatchMode(Platform::UI::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  scaler.SetMatchWidthOrHeight(0.5f);
  screensCanvas.AddComponent<Platform::UI::GraphicRaycaster>();
  screens._screenParent = &screensCanvas.transform();
  screens._screenParentUIKit = &screensCanvas.transform();
  Quillarc::SDKScreenConfiguration info;
  info._screenType = Quillarc::ScreenType::InfoPopup;
  info._isPopup = true;
  info._portrait = info._landscape = kInfoPopup;
  Quillarc::SDKScreenConfiguration page;
  page._screenType = Quillarc::ScreenType::WebViewScreen;
  page._portrait = page._landscape = kWebViewScreen;
  Quillarc::SDKScreenConfiguration wallet;
  wallet._screenType = Quillarc::ScreenType::Wallet;
  wallet._isPopup = true;
  wallet._portrait = wallet._landscape = kWalletScreen;
  boot.screens->_screenConfigurations = {info, page, wallet};
  Quillarc::UI::Inbox::AddInboxScreens(*boot.screens);
  Quillarc::UI::SeasonPass::AddSeasonPassScreens(*boot.screens);
  Quillarc::UI::Challenges::AddChallengeScreens(*boot.screens);
  Quillarc::AddCurrencyRewardScreen(*boot.screens, Currencies());
  Quillarc::UI::AddLoginModalScreen(*boot.screens);
  // The card collection's pack opening opens as one of the overlay's screens.
  CardCollection::AddCardScreens(*boot.screens);
  Quillarc::UI::AddAccountScreens(*boot.screens);
  Quillarc::UI::AddDeleteVerificationModalScreen(*boot.screens);
  Quillarc::UI::AddProfileScreens(*boot.screens);
  overlay.AddComponent<Quillarc::WebViewHandler>();
  // The wallet bar's data: the wallet data source, filled from the economy.
  Platform::GameObject& walletBar = Platform::GameObject::Create("WalletBar", overlay.transform());
  walletBar.AddComponent<Quillarc::WalletDataManager>()._currenciesConfig = Currencies();
  // The services' shared helpers: the avatar list every avatar picture comes from, and the
  // texts that tell how long ago something happened.
  overlay.AddComponent<Quillarc::UtilManager>().m_socialScriptable = Quillarc::SocialScriptable::Shipped();
  // The screens' data sources: the avatars, the profiles and the season pass, kept current
  // from here.
  Platform::GameObject::Create("DataSources", overlay.transform())
      .AddComponent<Quillarc::DataSources::DataSourceManager>()
      ._socialScriptable = Quillarc::SocialScriptable::Shipped();
  // The screens' press and keyboard sounds: the older named cues, and the table the screens'
  // feedback listeners play by their kind of button, on the root as the editor sets it.
  overlay.AddComponent<Quillarc::QlarcAudioCues>().LoadCues("audio/QlarcAudioCues");
  if (Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance()) {
    auto& cues = root->gameObject().AddComponent<Quillarc::AudioCueManager>();
    cues.LoadCueTable("audio/ButtonAudioCues");
    root->SetAudioCueManager(&cues);
    boot.cues = &cues;
  }
  AddDebugMenu(overlay, Currencies());
  Platform::GameObject& wheel = Platform::GameObject::Create("SpinningWheel", overlay.transform());
  wheel.SetActive(false);
  boot.screens->_spinningWheel = &wheel;
  overlay.SetActive(true);

  // On the services overlay, which outlives scene loads: the game may load the hub before the
  // splash has handed over, and the splash still reports it.
  Platform::GameObject& splashObject = Platform::GameObject::Create("SplashScreen", overlay.transform());
  splashObject.SetActive(false);
  auto& video = splashObject.AddComponent<Platform::VideoPlayer>();
  Platform::GameObject& fade = Platform::GameObject::Create("Fade", splashObject.transform());
  auto& fadeImage = fade.AddComponent<Platform::UI::Image>();
  fadeImage.SetColor({0, 0, 0, 0});
  fade.SetActive(false);
  auto& splash = splashObject.AddComponent<Quillarc::SplashScreen>();
  boot.splash = &splash;
  splash._videoPlayer = &video;
  splash._fade = &fadeImage;
  // A 1.5 s logo.
  splash._splashLogoVideo = std::make_shared<Platform::VideoClip>(Platform::VideoClip{"logo", 45, 30.0});
  splashObject.SetActive(true);
  return boot;
}

void OpenPrivacyPolicy() {
  Quillarc::OpenUrlInWebview::UrlVariant privacy = Quillarc::OpenUrlInWebview::UrlVariant::PrivacyPolicy;
  Platform::GameObject& button = Platform::GameObject::Create("PrivacyPolicyButton");
  auto& opener = button.AddComponent<Quillarc::OpenUrlInWebview>();
  opener._urlVariant = privacy;
  opener.OpenUrl();
  Platform::Object::Destroy(&button);
}

void GoBackFromPage(const ServicesBoot& boot) {
  if (auto* page = dynamic_cast<Quillarc::WebViewScreen*>(boot.screens ? boot.screens->PeekScreen() : nullptr))
    page->OnBackButtonPressed();
}

void ServicesNarrator::Frame(const ServicesBoot& boot) {
  if (Quillarc::AudioCueManager* cues = m_hearsCues ? nullptr : boot.cues.Get()) {
    m_hearsCues = true;
    cues->CuePlayed().Add([say = m_say, alive = m_alive](const Quillarc::ButtonTypeID& kind, const std::string& event) {
      if (*alive) say("sound: a " + kind.name + " button's " + event + " cue plays");
    });
  }
  if (Quillarc::SplashScreen* splash = m_splashGone ? nullptr : boot.splash.Get()) {
    const int signIn = static_cast<int>(splash->SignInState());
    if (signIn != m_signIn) {
      m_signIn = signIn;
      m_say("splash: sign-in " + Platform::EnumName(splash->SignInState()));
    }
    const int versionCheck = static_cast<int>(splash->VersionCheckState());
    if (versionCheck != m_versionCheck) {
      m_versionCheck = versionCheck;
      m_say("splash: version check " + Platform::EnumName(splash->VersionCheckState()));
    }
    if (splash->IsVideoFinished() && !m_logoEnded) {
      m_logoEnded = true;
      m_say("splash: the logo has played");
    }
    if (!splash->gameObject().activeSelf()) {
      m_splashGone = true;
      m_say("splash: handed over to the game");
    }
  } else if (!m_splashGone) {
    m_splashGone = true;
    m_say("splash: handed over to the game");
  }
  if (const bool metaGame = MetaGameSystemsRun(); metaGame != m_metaGame) {
    m_metaGame = metaGame;
    m_say(metaGame ? "services: the meta-game systems start" : "services: the meta-game systems stop");
  }
  if (auto economy = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::IEconomySystem>()) {
    std::map<std::string, std::int64_t> now;
    for (const auto& [id, currency] : economy->Currencies())
      if (currency) now[id] = currency->Quantity;
    if (now != m_wallet) {
      if (!now.empty()) m_say("wallet: " + WalletLine(economy->Currencies(), m_wallet));
      m_wallet = std::move(now);
    }
  }
  Platform::WebView* view = Platform::Object::FindFirstObjectOfType<Platform::WebView>();
  const bool pageShows = view && view->isShowing();
  if (pageShows != m_pageShows) {
    m_pageShows = pageShows;
    m_say(pageShows ? "web view: the page " + view->url() + " shows" : std::string("web view: the page is gone"));
  }
  Quillarc::SDKScreen* top = boot.screens ? boot.screens->PeekScreen() : nullptr;
  const std::string name = top ? Platform::EnumName(top->Type()) : std::string();
  if (name == m_top) return;
  if (!m_top.empty()) m_say("overlay: " + m_top + " closes; time scale " + TimeScale());
  // The profile stays on screen under what opens from it, as the season pass does.
  std::string under;
  for (Quillarc::ScreenType screen : {Quillarc::ScreenType::ProfileScreen, Quillarc::ScreenType::AccountSelectionScreen})
    if (top && top->Type() != screen && boot.screens->IsScreenActive(screen)) under = " over " + Platform::EnumName(screen);
  if (!name.empty()) m_say("overlay: " + name + " opens" + under + "; time scale " + TimeScale());
  m_top = name;
}

}  // namespace Aerorig
