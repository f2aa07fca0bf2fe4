#pragma once
// The root of the services layer: one component of the boot scene. It owns the network
// connectivity monitor and the provider and system registries, starts the providers and the
// systems in their fixed order when it wakes (ServiceCatalogue.hpp), drives them from the
// engine's callbacks and shuts the systems, then the providers, down when it is destroyed.
// Everything reaches the providers and systems through QuillarcSdk::Instance().
//
// The root is ready (IsInit) once the identity service's dependency check has answered and
// the device's shared vendor id is known; the boot splash waits on that.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "quillarc/framework/registries/IServiceProvider.hpp"
#include "quillarc/framework/registries/ISystem.hpp"
#include "quillarc/framework/listeners/LockFreeEvent.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/root/CallableFunction.hpp"
#include "quillarc/root/EnvironmentSelectors.hpp"
#include "quillarc/root/INetworkConnectivityMonitor.hpp"
#include "quillarc/root/IServiceManager.hpp"
#include "quillarc/root/ServiceCatalogue.hpp"
#include "quillarc/root/TessarineFirebaseManager.hpp"
#include "quillarc/root/utils/UtilManager.hpp"
#include "quillarc/services/remoteconfig/IRemoteConfigSystem.hpp"

namespace Quillarc {

class AndroidPluginQLIDCallback;
namespace Framework::Systems::Authentication {
class IProfilesDataSource;
}
class AudioCueManager;
// Configuration assets of the chat-and-voice provider, voice chat and the ad network: the
// root hands them on unchanged.
struct DiscordConfig;
struct VoiceChatConfig;
struct LevelPlayAdsConfig;

class QuillarcSdk : public Platform::Behaviour,
                    public Framework::Systems::RemoteConfig::IRemoteConfigSystemListener {
 public:
  // Stand-ins the composer registers itself, after the catalogue's systems (tests and the
  // program use it for systems not built yet).
  using StartUp = std::function<void(QuillarcSdk& root)>;

  explicit QuillarcSdk(StartUp extras = {});
  explicit QuillarcSdk(ServiceCatalogue catalogue, StartUp extras = {});
  ~QuillarcSdk() override;

  // The root for callers on the main thread (found in the loaded scenes when not known yet).
  // Other threads get the root a main-thread caller found last, or null; they never search.
  static QuillarcSdk* Instance();

  // The registered system with that interface, or null without a root or such a system.
  template <typename T>
  static std::shared_ptr<T> FindSystem() {
    QuillarcSdk* root = Instance();
    return root ? root->SystemRegistry().template GetSystemWithInterface<T>() : nullptr;
  }

  Framework::Services::ServiceProviderRegistry& ProviderRegistry() noexcept { return m_providerRegistry; }
  Framework::Systems::SystemRegistry& SystemRegistry() noexcept { return m_systemRegistry; }
  Framework::INetworkConnectivityMonitor* NetworkConnectivityMonitor() const noexcept { return m_monitor.get(); }
  std::shared_ptr<Framework::INetworkConnectivityMonitor> SharedNetworkConnectivityMonitor() const { return m_monitor; }
  IServiceManager* FirebaseServiceManager() const noexcept { return _servicemanagerFirebase; }
  bool IsInit() const;
  // The profiles data source once it exists (it is made by its own library), else null.
  Framework::Systems::Authentication::IProfilesDataSource* ProfilesDataSource();

  // Raised on the main thread once the identity service is up and the vendor-id query was
  // launched. Subscribing is safe from any thread.
  static Framework::LockFreeEvent<>& OnServiceInitializeCompleted();

  // Initialises the provider and registers it whatever the outcome; a failure is logged.
  void RegisterAndInitialiseProvider(std::shared_ptr<Framework::Services::IServiceProvider> provider);
  // Initialises the system and registers it only when that succeeded; a failure is logged.
  bool RegisterAndInitialiseSystem(std::shared_ptr<Framework::Systems::ISystem> system);

  // --- editor-set ---------------------------------------------------------------------------
  std::string subAgreement = "https://www.tessarine.com/terms-of-use";
  std::string privacyLink = "https://www.tessarine.com/privacy-policy";
  std::shared_ptr<const DiscordConfig> _discordConfig;
  std::shared_ptr<const VoiceChatConfig> _voiceChatConfig;
  std::shared_ptr<const LevelPlayAdsConfig> _levelPlayAdsConfig;
  // The services screens' cue table (a component the editor sets on the root).
  AudioCueManager* GetAudioCueManager() const { return m_audioCueAlive ? m_audioCueManager : nullptr; }
  template <typename T>
    requires std::is_same_v<T, AudioCueManager>
  void SetAudioCueManager(T* manager) {
    m_audioCueManager = manager;
    m_audioCueAlive = manager;
  }

  // --- options ------------------------------------------------------------------------------
  // The options asset's values; when it did not load each read warns and gives the fall-back.
  NakamaEnvironmentConfig::Environment NakamaEnvironment() const;
  SatoriEnvironmentConfig::Environment SatoriEnvironment() const;
  FirebaseEnvironmentConfig::Environment FirebaseEnvironment() const;
  bool IsGamePortrait() const;
  std::string GameName() const;
  std::string ActionLink() const;
  std::string SupportLink() const;
  std::string AndroidPackageName() const;
  std::string IosPackageName() const;
  // False, with an engine error, when the asset did not load.
  bool IsRegistrationApp() const;
  static std::string SKUName() { return "Android"; }

  // --- the identity service -----------------------------------------------------------------
  bool IsServiceManagerReady() const;
  std::shared_ptr<Platform::IdentityFunctions> GetFunctions() const;
  // None before the identity service is up.
  std::optional<CallableFunction> GetFunction(const std::string& name) const;
  // The HTTPS address of the named function in the project of the secondary app; empty
  // before the app exists.
  std::string GetFunctionUrl(const std::string& name) const;
  // Where the identity platform's functions are served: the embedded back-end's address by
  // default, a real deployment's when the program says so. Process-wide.
  static void SetFunctionHost(std::string baseUrl);
  static std::string FunctionHost();
  // Sends the claims to "setCustomClaims"; completes with whether the call succeeded.
  Framework::Task<bool> SetCustomClaims(const TessarineCustomClaims& claims) const;

  // --- vendor id ----------------------------------------------------------------------------
  // Asks the maker's Android helpers for the shared vendor id; the wait routine makes the
  // root ready once a usable id arrives. A failing Android call propagates.
  void GetQLID();
  const std::optional<std::string>& GetVendorId() const noexcept { return m_vendorId; }
  int GetVendorIdScope() const noexcept { return m_vendorIdScope; }
  void SetVendorId(std::optional<std::string> result);
  void CopyToClipboardAndroid(const std::string& text);

  // --- region, country and language -------------------------------------------------------
  // None until the stored value or the lookup supplies it.
  const std::optional<std::string>& GetCountryCode() const noexcept { return m_countryCode; }
  // The lookup routine the first frame starts when no country is stored yet.
  Platform::Routine GetCountryCodeCloud();
  // Where the country lookup is and the access secret it wants (sent in a header, never in
  // the address, never logged). Process-wide settings of the build.
  static void SetCountryLookup(std::string url, std::string secret);
  // The device language: the platform's language code, Chinese told apart by script.
  static std::string GetSystemLanguage();
  // The localised name of a language code; a text without a term for an unknown code.
  static Platform::LocalizedString getLanguageNameFromCode(const std::string& code);
  // Translations from the localisation table.
  static std::string GetTranslationIfAvailable(const std::string& term);
  static std::string GetTranslation(const std::string& term);
  static std::string OnStringNotFound(const std::string& term);
  static std::string GetFormattedTranslation(const std::string& term,
                                             const std::vector<std::optional<std::string>>& parameters);

  // --- the game's toolbar buttons --------------------------------------------------------------
  // Places (or, with no anchor, removes) the profile and inbox buttons; a shadow value absent
  // for one button takes `shadow`, itself false when absent.
  void SetProfileButtonActive(Platform::Transform* profileAnchor, Platform::Transform* inboxAnchor,
                              std::optional<bool> shadow = std::nullopt, std::optional<bool> shadowProfile = std::nullopt,
                              std::optional<bool> shadowInbox = std::nullopt);

  // --- avatars ------------------------------------------------------------------------------
  // The avatar picture of an id from the utility manager's avatar list: the first avatar's
  // for an unknown id; none without the manager or for an empty list.
  std::shared_ptr<Platform::Sprite> GetAvatarSprite(const std::string& avatarId) const;

  // --- counters -----------------------------------------------------------------------------
  void CheckForNewDay();
  void OnStartPlayedDay() { CheckForNewDay(); }
  int GetRollingPlayedDay() const;
  void SetPlayedSeconds(float seconds);
  float GetPlayedSeconds() const;
  void FlushPlayedSeconds();
  std::string InstallVersion();
  void OnStartInstallVersion();

  // --- what identifies the build and the device to the back-end ------------------------------
  nlohmann::ordered_json GetBuildProperties() const;
  nlohmann::ordered_json GetRuntimeProperties() const;
  static nlohmann::ordered_json GetEngineProperties();
  static std::string GetVersionNumber() { return "2.0.4"; }

  // --- forwards -----------------------------------------------------------------------------
  void OpenURL(const std::string& url) const;
  void MuteAudio() const;
  void UnmuteAudio() const;
  // Called by the Android side with the install referral's address.
  void callbackReferral(const std::string& url);
  std::string GetSocialUserState() const;
  std::string GetParentVerification() const;
  void SetParentVerification(const std::string& name);
  int GetFromLoading() const noexcept { return m_fromLoading; }
  void SetFromLoading(int value) noexcept { m_fromLoading = value; }
  std::optional<DateTime> ConvertStringToDateTime(const std::string& text) const;
  std::string ConvertDateTimeToString(DateTime time) const;
  std::string GetTimePassed(std::optional<DateTime> pastTime) const;
  std::optional<std::string> SafeSubstring(const std::optional<std::string>& text, std::size_t length,
                                           std::size_t startIndex = 0) const;

  // The game sets it; the customer-support launcher runs it in the registration app.
  std::function<void()> helpshiftShowFaqsCallback;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool pause) override;
  void OnDestroy() override;

 private:
  void BuildNetworkMonitor();
  void OnStartCountryCode();
  void StartProviders();
  void StartSystems();
  void ReportNotBuilt() const;
  void OnServiceInitCompleted();
  void OnAwakeReferral();
  Platform::Routine WaitForConditionQLID(std::shared_ptr<AndroidPluginQLIDCallback> callback);
  void RefreshOnResume(const std::shared_ptr<Framework::Systems::ISystem>& system);
  void ShowRichInboxPopups();
  void UpdateProfilesDataSource();
  // Runs the call for each in order; one that throws is logged and the others still run.
  template <typename List, typename Call>
  void ForEach(const List& list, const char* pass, Call&& call);

  ServiceCatalogue m_catalogue;
  StartUp m_extras;
  Platform::Ref<Platform::GameObject> m_instanceProfile;
  Platform::Ref<Platform::GameObject> m_instanceInbox;
  std::string _installVersion;
  int m_fromLoading = 0;
  float m_playedSeconds = 0.0f;
  int lastPlayedDay = 0;
  int rollingPlayedDay = 0;
  std::optional<std::string> m_countryCode;
  AudioCueManager* m_audioCueManager = nullptr;
  Platform::Ref<Platform::Component> m_audioCueAlive;
  std::shared_ptr<TessarineFirebaseManager> m_firebaseManager;
  IServiceManager* _servicemanagerFirebase = nullptr;
  std::shared_ptr<Framework::Systems::ISystem> _analyticsSystem;
  std::shared_ptr<Framework::INetworkConnectivityMonitor> m_monitor;
  Framework::Services::ServiceProviderRegistry m_providerRegistry;
  Framework::Systems::SystemRegistry m_systemRegistry;
  std::optional<std::string> m_vendorId;
  int m_vendorIdScope = 0;
  bool m_isInitVendorId = false;
  bool m_started = false;  // the surviving root: it set up the logger and started everything
  bool m_listensToRemoteConfig = false;
  bool m_processingPopups = false;
  bool m_processingPopupFlag = false;
  std::weak_ptr<const void> m_profilesSourceLife;
  Framework::Systems::Authentication::IProfilesDataSource* m_profilesSource = nullptr;

  // One root per engine: several simulated devices share the process.
  static Platform::EngineLocal<Platform::Ref<QuillarcSdk>> s_instance;
  static std::atomic<QuillarcSdk*> s_lastFound;
};

}  // namespace Quillarc
