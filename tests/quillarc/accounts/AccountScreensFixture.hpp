#pragma once
// The account screens as a player meets them: the services root on the real device storage,
// identity and back-end providers and the authentication system, against the embedded
// back-end in-process; the overlay's screen stack on a 1000 x 800 canvas with an event
// system, each screen made of real controls at places of its own, so that a test taps,
// types and reads the screens through pointer and text events only. Frames run at the wall
// clock's pace, since the services wait in real time.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/uikit/variants/BackButtonHandler.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/ui/layout/GridLayoutGroup.hpp"
#include "quillarc/accounts/datasources/ProfilesDataSource.hpp"
#include "quillarc/accounts/screens/AccountButton.hpp"
#include "quillarc/accounts/screens/AccountSelectionScreen.hpp"
#include "quillarc/accounts/screens/AddAccountButton.hpp"
#include "quillarc/accounts/screens/AddAccountScreen.hpp"
#include "quillarc/accounts/screens/DeleteAccountScreen.hpp"
#include "quillarc/accounts/screens/LinkWithEmailScreen.hpp"
#include "quillarc/accounts/screens/LoginWithEmailScreen.hpp"
#include "quillarc/accounts/screens/LogoutButton.hpp"
#include "quillarc/accounts/screens/ManageAccountScreen.hpp"
#include "quillarc/accounts/screens/VerificationScreen.hpp"
#include "quillarc/auth/system/AuthenticationSystem.hpp"
#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitorView.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/socket/ConnectionManager.hpp"
#include "quillarc/connection/storage/TessarineServiceProvider.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/account/DeleteVerificationModal.hpp"
#include "quillarc/root/account/InputFieldWithValidation.hpp"
#include "quillarc/root/account/VerificationCodeInput.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"
#include "platform/engine/core/Engine.hpp"
#include "server/TestBackend.hpp"

namespace AccountScreenTests {

using namespace Quillarc;
namespace Auth = Quillarc::Framework::Systems::Authentication;
namespace UIE = Platform::UI;
using Auth::AuthenticationError;
using Auth::AuthenticationState;
using Quillarc::Providers::HeroicLabs::NakamaEnvironmentConfig;
using Quillarc::Providers::HeroicLabs::SatoriEnvironmentConfig;

// A box of the canvas that pointer events can hit, with its lower-left corner at `at`.
inline UIE::RectTransform& Box(const std::string& name, Platform::Transform& parent, Platform::Vector2 at,
                              Platform::Vector2 size = {160, 50}) {
  Platform::GameObject& object = Platform::GameObject::Create(name, parent);
  UIE::RectTransform& rect = UIE::RectTransform::Of(object);
  rect.SetPivot({0, 0});
  rect.SetAnchorsSizeAndPosition({0, 0}, {0, 0}, size, at);
  object.AddComponent<UIE::Image>();
  return rect;
}
inline UIE::Button& MakeButton(const std::string& name, Platform::Transform& parent, Platform::Vector2 at,
                               std::function<void()> onClick) {
  auto& button = Box(name, parent, at).gameObject().AddComponent<UIE::Button>();
  button.onClick().Add(std::move(onClick));
  return button;
}
inline UIE::Text& MakeLabel(const std::string& name, Platform::Transform& parent) {
  Platform::GameObject& object = Platform::GameObject::Create(name, parent);
  return object.AddComponent<UIE::Text>();
}
// A screen's root: the whole canvas, so the screen on top hides what lies under it.
inline Platform::Transform& FullScreen(Platform::GameObject& root) {
  UIE::RectTransform& rect = UIE::RectTransform::Of(root);
  rect.SetAnchorsSizeAndPosition({0, 0}, {1, 1}, {0, 0}, {0, 0});
  root.AddComponent<UIE::Image>();
  return root.transform();
}

// What the info popup on top shows.
struct PopupTexts {
  std::string title, text, ok, cancel;
};

namespace ProfileSystem = Quillarc::Framework::Systems::UserProfile;
namespace ProfileRecords = Quillarc::Framework::Services::UserProfile;

// The profile system is not built yet: this one answers every public-profile request on the
// next frame with the profile it holds for the id (made from the id until a test sets one),
// and answers updates with what the test scripted.
class StandInProfileSystem final
    : public Quillarc::Framework::Systems::SystemWithListenerBase<ProfileSystem::IUserProfileSystemListener>,
      public ProfileSystem::IUserProfileSystem {
 public:
  std::string Name() const override { return "UserProfileSystem"; }
  Quillarc::Framework::Systems::SystemType Type() const override {
    return Quillarc::Framework::Systems::SystemType::UserProfile;
  }
  Quillarc::Framework::Systems::SystemStatus Status() const override {
    return Quillarc::Framework::Systems::SystemStatus::Available;
  }
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&,
                  Quillarc::Framework::Systems::SystemRegistry&) override {
    return true;
  }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  bool GetPublic(std::vector<std::string> userIds, ProfileSystem::ProfileReadPreference, std::any context) override {
    auto result = std::make_shared<ProfileRecords::PublicProfilesResult>();
    result->Profiles.emplace();
    for (const auto& id : userIds) result->Profiles->push_back(ProfileOf(id));
    Later([this, result, context] {
      Listeners().Dispatch<&ProfileSystem::IUserProfileSystemListener::OnGetPublicCompleted>(
          std::shared_ptr<const ProfileRecords::PublicProfilesResult>(result), getError, std::optional<std::string>(),
          context, ProfileSystem::ProfileDataSource::Network, std::int64_t{0});
    });
    return true;
  }
  // Not used here: refused.
  bool GetPrivate(Quillarc::Framework::Systems::UserProfile::ProfileReadPreference, std::any) override { return false; }
  bool FindUserIdByGamerTag(std::string, std::any) override { return false; }
  bool GenerateRandomGamerTags(std::int32_t, std::any) override { return false; }
  bool UpdateProfile(ProfileRecords::UpdateUserProfileArgs args, std::any context) override {
    updates.push_back(args);
    if (!acceptsUpdates) return false;
    Later([this, args, context] {
      auto result = std::make_shared<ProfileRecords::UpdateUserProfileResult>();
      if (updateError == ProfileRecords::UserProfileError::None && !args.GamerTag().empty()) {
        const std::string name = args.GamerTag().substr(0, args.GamerTag().rfind('#'));
        result->Public = ProfileRecords::UserPublicProfile("me", "backend-me", name, args.GamerTag(), "avatar-01",
                                                            {}, {}, 0);
      }
      Listeners().Dispatch<&ProfileSystem::IUserProfileSystemListener::OnUpdateProfileCompleted>(
          std::shared_ptr<const ProfileRecords::UpdateUserProfileResult>(result), updateError,
          std::optional<std::string>(), context);
    });
    return true;
  }

  ProfileRecords::UserPublicProfile ProfileOf(const std::string& id) const {
    auto found = profiles.find(id);
    if (found != profiles.end()) return found->second;
    return ProfileRecords::UserPublicProfile(id, "backend-" + id, "Pilot", "Pilot#12345", "avatar-01", {}, {}, 0);
  }

  std::map<std::string, ProfileRecords::UserPublicProfile> profiles;
  ProfileRecords::UserProfileError getError = ProfileRecords::UserProfileError::None;
  ProfileRecords::UserProfileError updateError = ProfileRecords::UserProfileError::None;
  bool acceptsUpdates = true;
  std::vector<ProfileRecords::UpdateUserProfileArgs> updates;

 private:
  void Later(std::function<void()> work) {
    Platform::Engine::Require().mainThreadQueue().Post([alive = std::weak_ptr<int>(m_alive), work = std::move(work)] {
      if (!alive.expired()) work();
    });
  }
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class AccountScreensTest : public RootTests::RootTest {
 protected:
  AccountScreensTest() {
    Platform::Screen::SetResolution(1000, 800);
    options.tokenLifetime = std::chrono::minutes(20);
    backend = std::make_unique<Server::Testing::TestBackend>(options);
    NakamaEnvironmentConfig::Configure(NakamaEnvironmentConfig::Environment::LocalWin,
                                       {"http", "127.0.0.1", 7350, options.serverKey});
    SatoriEnvironmentConfig::Configure(SatoriEnvironmentConfig::Environment::Dev,
                                       {"http", "127.0.0.1", 7350, options.liveOpsApiKey});
  }
  ~AccountScreensTest() override {
    // The root's services stop first, with frames still running: the connection's socket
    // closes a moment later and its last events come back to the main thread. Then the
    // back-end, whose sockets' closing is heard while the engine still runs; then the engine.
    std::weak_ptr<Providers::HeroicLabs::ConnectionManager> connection;
    if (auto provider = heroicProvider.lock()) connection = provider->ConnectionManager();
    auth.reset();
    if (QuillarcSdk* root = QuillarcSdk::Instance()) Platform::Object::Destroy(&root->gameObject());
    Tick();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!connection.expired() && std::chrono::steady_clock::now() < deadline) {
      Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    backend.reset();
    for (int i = 0; i < 20; ++i) {
      Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    engine.reset();
    monitor.reset();
  }
  // The console's lines that hold the text, for a failure's message.
  std::string Lines(const std::string& text) const {
    std::string out;
    for (const auto& line : console)
      if (line.find(text) != std::string::npos) out += line + "\n";
    return out;
  }

  // --- the services -----------------------------------------------------------------------------
  void StartServices(Quillarc::Systems::Authentication::AuthenticationSettings settings = {}) {
    ServiceCatalogue catalogue;
    catalogue.networkMonitor = [this](const Framework::NetworkMonitorOptions& rootOptions) {
      Framework::NetworkMonitorOptions probe = rootOptions;
      probe.probeEndpoints = {"http://127.0.0.1:7350/healthcheck"};
      monitor = std::make_shared<Framework::NetworkConnectivityMonitor>(probe, backend->transport);
      return std::make_shared<Framework::NetworkConnectivityMonitorView>(monitor);
    };
    catalogue.providers["TessarineServiceProvider"] = [this](QuillarcSdk&) {
      return storageProvider = std::make_shared<Providers::Tessarine::TessarineServiceProvider>(m_folder / "device");
    };
    catalogue.providers["FirebaseServiceProvider"] = [this](QuillarcSdk& root) {
      Providers::Firebase::FirebaseProviderOptions identity;
      auto client = backend->NewIdentity();
      identity.identity.client = [client] { return client; };
      identity.identity.storage = Storage();
      identity.identity.gameName = [] { return std::string("aerorig"); };
      return std::make_shared<Providers::Firebase::FirebaseServiceProvider>(Monitor(root), identity);
    };
    catalogue.providers["HeroicLabsServiceProvider"] = [this](QuillarcSdk& root) {
      Providers::HeroicLabs::HeroicLabsProviderOptions heroic;
      heroic.nakamaEnvironment = NakamaEnvironmentConfig::Environment::LocalWin;
      heroic.satoriEnvironment = SatoriEnvironmentConfig::Environment::Dev;
      heroic.transports = {backend->transport, backend->transport};
      heroic.storage = Storage();
      heroic.signIn.gameName = [] { return std::string("aerorig"); };
      heroic.signIn.vendorId = [] { return std::string("vendor-this-phone"); };
      heroic.signIn.identityProjectId = [this] { return options.identityProject; };
      auto provider = std::make_shared<Providers::HeroicLabs::HeroicLabsServiceProvider>(Monitor(root), nullptr, heroic);
      heroicProvider = provider;
      return provider;
    };
    catalogue.systems["UserProfileSystem"] = [this](QuillarcSdk&) { return profileSystem; };
    catalogue.systems["AuthenticationSystem"] = [settings](QuillarcSdk& root) {
      return std::make_shared<Quillarc::Systems::Authentication::AuthenticationSystem>(
          root.SharedNetworkConnectivityMonitor(), settings);
    };
    Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(std::move(catalogue));
    auth = QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
    ASSERT_NE(auth, nullptr);
    profiles = DataSources::ProfilesDataSource::Instance();
    ASSERT_NE(profiles, nullptr);
    profiles->PopulateDataSource();
    profiles->RegisterCallbacks();
    BuildOverlay();
  }
  std::shared_ptr<Framework::Services::Storage::IStorageService> Storage() const {
    return storageProvider ? storageProvider->GetService<Framework::Services::Storage::IStorageService>() : nullptr;
  }
  static Framework::NetworkConnectivityMonitor* Monitor(QuillarcSdk& root) {
    auto* view = dynamic_cast<Framework::NetworkConnectivityMonitorView*>(root.NetworkConnectivityMonitor());
    return view ? &view->Monitor() : nullptr;
  }

  // Frames at the wall clock's pace until `done` (twenty seconds at most).
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Tick();
    return true;
  }
  bool Settled() const {
    const AuthenticationState state = auth->CurrentState();
    return state == AuthenticationState::Authenticated || state == AuthenticationState::UnAuthenticated;
  }
  // The automatic sign-in of a start, as the splash asks for it.
  void SignInAtStart() {
    ASSERT_TRUE(auth->StartOrResume(this));
    ASSERT_TRUE(PumpUntil([&] { return auth->CurrentState() == AuthenticationState::Authenticated; }));
  }
  std::string ActiveId() const {
    auto account = auth->CurrentActiveAccount();
    return account ? account->Id() : std::string();
  }
  std::vector<Auth::AccountRecord> Stored() const {
    return auth->GetStoredAccounts().value_or(std::vector<Auth::AccountRecord>{});
  }
  // The code the back-end mailed to the address last.
  std::string MailedCode(const std::string& email) {
    auto reply = backend->Raw("GET", "/emulator/v1/projects/" + options.identityProject + "/emailCodes", "");
    std::string code;
    const nlohmann::json codes = nlohmann::json::parse(reply.body)["codes"];
    for (const auto& entry : codes)
      if (entry["email"] == email) code = entry["code"];
    return code;
  }

  // --- the overlay ------------------------------------------------------------------------------
  void BuildOverlay() {
    Platform::GameObject& canvasObject = Platform::GameObject::Create("OverlayCanvas");
    canvasObject.AddComponent<UIE::Canvas>();
    canvasObject.AddComponent<UIE::GraphicRaycaster>();
    Platform::GameObject::DontDestroyOnLoad(&canvasObject);
    events = &Platform::GameObject::Create("EventSystem").AddComponent<UIE::EventSystem>();
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    overlay.SetActive(false);
    screens = &overlay.AddComponent<ScreenManager>();
    screens->_screenParent = &canvasObject.transform();
    Platform::GameObject& wheel = Platform::GameObject::Create("SpinningWheel", overlay.transform());
    wheel.SetActive(false);
    screens->_spinningWheel = &wheel;
    screens->_screenConfigurations = Configurations();
    overlay.SetActive(true);
  }
  std::vector<SDKScreenConfiguration> Configurations();

  template <typename T>
  T* Top() const {
    return dynamic_cast<T*>(screens->PeekScreen());
  }
  ScreenType TopType() const { return screens->PeekScreen() ? screens->PeekScreen()->Type() : ScreenType::None; }
  bool WheelOn() const { return screens->IsSpinningWheelActive(); }

  // --- what a player does -----------------------------------------------------------------------
  void Tap(const UIE::RectTransform& rect) {
    const Platform::Vector2 at = Centre(rect);
    events->InjectPointerDown(at);
    events->InjectPointerUp(at);
    Tick();
  }
  template <typename T>
  void Tap(const Platform::Ref<T>& control) {
    ASSERT_TRUE(control) << "no such control";
    Tap(UIE::RectTransform::Of(control->gameObject()));
  }
  void Tap(const std::string& name) {
    Platform::GameObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    Tap(UIE::RectTransform::Of(*object));
  }
  // Taps the field and types into it.
  void Type(const std::string& field, const std::string& text) {
    Tap(field);
    events->InjectText(text);
    Tick();
  }
  void Submit() {
    events->InjectKey(UIE::TextInputKey::Submit);
    Tick();
  }
  // The active object of that name on the top screen.
  Platform::GameObject* Find(const std::string& name) const {
    SDKScreen* top = screens->PeekScreen();
    return top ? Search(top->transform(), name) : nullptr;
  }
  PopupTexts Popup() const {
    auto* popup = Top<InfoPopupScreen>();
    if (!popup) return {};
    return {popup->_titleText->text(), popup->_infoText->text(), popup->_okText->text(), popup->_cancelText->text()};
  }
  static Platform::Vector2 Centre(const UIE::RectTransform& rect);
  static Platform::GameObject* Search(Platform::Transform& under, const std::string& name);

  Server::ServerOptions options = Server::Testing::TestOptions(Server::Testing::FreshDataDir());
  std::unique_ptr<Server::Testing::TestBackend> backend;
  std::shared_ptr<Providers::Tessarine::TessarineServiceProvider> storageProvider;
  std::shared_ptr<Framework::NetworkConnectivityMonitor> monitor;
  std::weak_ptr<Providers::HeroicLabs::HeroicLabsServiceProvider> heroicProvider;
  std::shared_ptr<Auth::IAuthenticationSystem> auth;
  std::shared_ptr<StandInProfileSystem> profileSystem = std::make_shared<StandInProfileSystem>();
  DataSources::ProfilesDataSource* profiles = nullptr;
  ScreenManager* screens = nullptr;
  UIE::EventSystem* events = nullptr;
  // The verification screen's digit boxes, by place.
  std::vector<VerificationCodeInputNumber*> codeBoxes;
};

}  // namespace AccountScreenTests
