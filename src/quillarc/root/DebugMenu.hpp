#pragma once
// The services layer's developer panel: the signed-in account's identifiers, the device's
// vendor id, crash-test switches and the systems' states, each an entry whose button label
// (as set in the editor) is a composite format the entry fills in. In development builds the
// whole panel is there; in other builds only a small release panel, while an overlay screen
// is open, whose one entry mails the player's user data to support.
//
// Nothing here writes an e-mail address, a user id or the vendor id to a log. The two test
// accounts that befriend each other come from the services options and only in development
// builds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/Dropdown.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/framework/listeners/LockFreeEvent.hpp"

namespace Quillarc {

namespace Framework::Systems::Friends {
class IFriendsSystem;
}
namespace Framework::Systems::Authentication {
class IAuthenticationSystem;
}
namespace Framework::Systems::RemoteConfig {
class IRemoteConfigSystem;
}

class DebugMenu : public Platform::Behaviour {
 public:
  DebugMenu();
  ~DebugMenu() override;
  static constexpr const char* kCrashWhenKey = "debug_crash_when";
  static constexpr const char* kCrashNativeKey = "debug_crash_native";
  // The crash points in the order the entry cycles through them.
  static const std::vector<std::string>& CrashPoints();
  // The user-data mail's address: mailto:, subject and escaped body.
  static std::string UserDataMailUrl(const std::string& supportAddress, const std::string& email,
                                     const std::string& userId, const std::string& vendorId);

  // --- actions, each bound to its button -------------------------------------------------------
  void ToggleDebugMenuContent();
  void ToggleDebugMenuButtonVisibility();
  void CycleCrashWhen();
  void RefreshCrashWhen();
  void ToggleCrashNative();
  static void DisableCrashNative();
  void RefreshUserId();
  void RefreshNakamaId();
  void RefreshSatoriId();
  void RefreshNakamaUser() {}  // no source in this system
  void RefreshVendorId();
  void RefreshCurrencies();
  void RefreshSeasonPassStatus();
  void RefreshSeasonPassXp();
  void RefreshSeasonPassStatusChoices();
  void RefreshAdsSystemStatus();
  void ResetCardStorage();
  void ViewUserDataTap();

  // --- editor-set --------------------------------------------------------------------------------
  Platform::Ref<Platform::GameObject> _debugContainer;
  Platform::Ref<Platform::GameObject> _debugMenuContent;
  Platform::Ref<Platform::UI::Graphic> _debugMenuToggleGraphic;
  Platform::Ref<Platform::GameObject> _releaseContainer;
  std::int32_t _releaseViewUserDumpTaps = 5;
  Platform::Ref<Platform::UI::Button> _crashWhenButton, _crashNativeToggle;
  Platform::Ref<Platform::UI::Button> _userIdInfo, _nakamaIdInfo, _satoriIdInfo, _nakamaUserInfo, _vendorIdInfo;
  const Economy::CurrenciesConfig* _currenciesConfig = nullptr;
  Platform::Ref<Platform::UI::Button> _currencyInfo, _addCurrencyButton, _clearEconomyButton, _clearInventory;
  Platform::Ref<Platform::UI::Dropdown> _addCurrencyDropdown;
  // The currency ids of the dropdown's options, in their order.
  std::vector<std::string> _availableCurrencyIds;
  Platform::Ref<Platform::UI::Button> _seasonPassStatusInfo, _seasonPassXpInfo, _resetSeasonPassButton;
  Platform::Ref<Platform::UI::Dropdown> _changeSeasonPassStatusDropdown;
  Platform::Ref<Platform::UI::Button> _changeSeasonPassStatusButton, _setSeasonPassStatusTimeLeftButton;
  Platform::Ref<Platform::GameObject> _setSeasonPassStatusTimeLeftSection;
  std::vector<Platform::Ref<Platform::GameObject>> _objectsDisabledWhenSeasonPassNotLive;
  Platform::Ref<Platform::UI::Button> _adsSystemInfoButton;
  Platform::Ref<Platform::GameObject> _forceInterstitialButton;

 protected:
  void Awake() override;
  // Listens to the authentication, remote configuration and friends systems registered by now.
  void Start() override;
  void OnDestroy() override;


 private:
  static std::string LabelFormat(const Platform::UI::Button* button);
  static void SetLabel(const Platform::UI::Button* button, const std::string& text);
  void SendTestFriendRequest();
  // Changing the season pass from here has no effect in this build.
  static void SeasonPassChangeNotAvailable() {}

  std::int32_t _userDumpCounter = 0;
  Platform::Color _toggleButtonDefaultColour{1, 1, 1, 1};
  std::string _crashWhenButtonText, _crashNativeToggleText, _userIdInfoText, _nakamaIdInfoText, _satoriIdInfoText,
      _vendorIdInfoText, _currencyInfoText, _seasonPassStatusInfoButtonText, _seasonPassXpInfoButtonText,
      _adsSystemInfoButtonText;
  Platform::EventHandle m_overlayHandle{};
  bool m_overlaySubscribed = false;
  // Logs how the menu's own test friend request went; listens while the menu lives.
  class FriendRequestLog;
  std::unique_ptr<FriendRequestLog> m_friendRequestLog;
  std::shared_ptr<Framework::Systems::Friends::IFriendsSystem> m_friendsHeard;
  // What the authentication and remote configuration systems report changes no entry.
  class SystemsHeard;
  std::unique_ptr<SystemsHeard> m_systemsHeard;
  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> m_authHeard;
  std::shared_ptr<Framework::Systems::RemoteConfig::IRemoteConfigSystem> m_remoteConfigHeard;
  void StopListening();
};

}  // namespace Quillarc
