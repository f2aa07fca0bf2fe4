/*
 * Drives a developer menu: the Refresh methods read the SDK's systems and write into labels and
 * dropdowns, and other handlers change stored crash settings or open pages and mails. Awake must
 * run before any refresh, because it saves the untouched labels as the format strings that the
 * refreshes fill in. Start registers two listener objects, StopListening undoes that, and
 * OnDestroy also drops the overlay subscription. The SDK root and its systems may be absent, so
 * they are looked up and tested at each use.
 */
#include "quillarc/root/DebugMenu.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <set>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/auth/system/IBackendConsoles.hpp"
#include "quillarc/auth/system/IBackendEnvironment.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/QuillarcSystemOptions.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/utils/UniClipboard.hpp"
#include "quillarc/economy/cards/ICardSystem.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"
#include "quillarc/services/IAdsSystem.hpp"
#include "quillarc/services/remoteconfig/IRemoteConfigSystem.hpp"
#include "quillarc/social/IFriendsSystem.hpp"

namespace Quillarc {

namespace {

using Framework::FormatComposite;
using Framework::Systems::Ads::IAdsSystem;
using Framework::Systems::Authentication::IAuthenticationSystem;
using Framework::Systems::IEconomySystem;
using Framework::Systems::SeasonPass::ISeasonPassSystemV2;
using Framework::Systems::SeasonPass::SeasonPassDataV2;
using Framework::Systems::Friends::FriendsError;
using Framework::Systems::Friends::IFriendsSystem;
using Framework::Systems::Friends::IFriendsSystemListener;

constexpr const char* kNone = "<none>";

// Null without an SDK root or without such a provider, so callers have to test the result.
std::shared_ptr<Systems::Authentication::IBackendConsoles> Consoles() {
  auto* root = QuillarcSdk::Instance();
  return root ? root->ProviderRegistry().GetProviderWithType<Systems::Authentication::IBackendConsoles>() : nullptr;
}

// The SDK root's own OpenURL takes precedence; without a root the page is opened through the
// engine directly.
void OpenConsolePage(const std::string& url) {
  if (auto* root = QuillarcSdk::Instance())
    root->OpenURL(url);
  else
    Platform::Application::OpenURL(url);
}

// Null has three causes that callers cannot tell apart: no SDK root, no authentication system, or
// no active account.
std::shared_ptr<const Framework::Systems::Authentication::AccountView> ActiveAccount() {
  auto* root = QuillarcSdk::Instance();
  if (!root) return nullptr;
  auto auth = root->SystemRegistry().GetSystemWithInterface<IAuthenticationSystem>();
  return auth ? auth->CurrentActiveAccount() : nullptr;
}

// Everything but the unreserved characters as %XX, a space as %20.
std::string Escape(const std::string& text) {
  std::string out;
  // Read as unsigned char, since std::isalnum is undefined for negative values and %02X needs 0 to
  // 255. UTF-8 text is escaped byte by byte, so é becomes %C3%A9.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      // A percent sign, two hex digits and the terminating null fill the four bytes exactly.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

// "dd/MM(HH:mm:ss)".
std::string DayAndTime(std::chrono::sys_seconds time) {
  // Splits the time into the calendar day and the rest of that day. Both are in UTC; nothing is
  // converted to the device's time zone.
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss clock(time - day);
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u(%02d:%02d:%02d)", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
  return text;
}

}  // namespace

// The order is the one CycleCrashWhen steps through. These exact strings are also what the
// preferences hold, so renaming one makes a value stored under the old name invalid, and it is
// then reset to none.
const std::vector<std::string>& DebugMenu::CrashPoints() {
  static const std::vector<std::string> points{"none",          "init",           "purchase_pre", "purchase_post",
                                               "register_pre",  "register_server", "register_post", "confirm_pre",
                                               "confirm_post",  "query_server"};
  return points;
}

std::string DebugMenu::UserDataMailUrl(const std::string& supportAddress, const std::string& email,
                                       const std::string& userId, const std::string& vendorId) {
  // Escape turns each CRLF into %0D%0A, the form a line break takes in a mailto body. Spaces
  // become %20 and not +, which mail programs would show as a plus sign.
  const std::string body = "Subscriber Address:    " + email + "\r\n" + "User Identifier:       " + userId + "\r\n" +
                           "Vendor Identifier:     " + vendorId + "\r\n";
  return "mailto:" + supportAddress + "?subject=" + Escape("My User Data") + "&body=" + Escape(body);
}

// An empty string stands for a missing button as well as for one without a text, so Awake can save
// the labels without testing each button.
std::string DebugMenu::LabelFormat(const Platform::UI::Button* button) {
  if (!button) return {};
  const auto* label = button->GetComponentInChildren<Platform::UI::Text>(true);
  return label ? label->text() : std::string();
}

// Does nothing without a button or a text, so the refreshes can pass their references on untested.
void DebugMenu::SetLabel(const Platform::UI::Button* button, const std::string& text) {
  if (!button) return;
  if (auto* label = button->GetComponentInChildren<Platform::UI::Text>(true)) label->SetText(text);
}

void DebugMenu::Awake() {
  // An unset reference is logged but does not stop the menu: the code below and the handlers test
  // what they use. The two dropdowns and the currencies configuration are not part of this check
  // and are tested where they are used.
  const bool complete = _debugContainer && _debugMenuContent && _debugMenuToggleGraphic && _releaseContainer &&
                        _crashWhenButton && _crashNativeToggle && _userIdInfo && _nakamaIdInfo && _satoriIdInfo &&
                        _nakamaUserInfo && _vendorIdInfo && _currencyInfo && _addCurrencyButton &&
                        _clearEconomyButton && _clearInventory && _seasonPassStatusInfo && _seasonPassXpInfo &&
                        _resetSeasonPassButton && _adsSystemInfoButton && _forceInterstitialButton;
  if (!complete) Platform::Console::LogError("DebugMenu: due to company policy, it's forbidden to upload garbage", this);

  // Saved before a refresh overwrites the labels. A label such as "User: {0}" keeps its
  // placeholder here, while the button itself shows the filled-in text from the first refresh on.
  _crashWhenButtonText = LabelFormat(_crashWhenButton.Get());
  _crashNativeToggleText = LabelFormat(_crashNativeToggle.Get());
  _userIdInfoText = LabelFormat(_userIdInfo.Get());
  _nakamaIdInfoText = LabelFormat(_nakamaIdInfo.Get());
  _satoriIdInfoText = LabelFormat(_satoriIdInfo.Get());
  _vendorIdInfoText = LabelFormat(_vendorIdInfo.Get());
  _currencyInfoText = LabelFormat(_currencyInfo.Get());
  _seasonPassStatusInfoButtonText = LabelFormat(_seasonPassStatusInfo.Get());
  _seasonPassXpInfoButtonText = LabelFormat(_seasonPassXpInfo.Get());
  _adsSystemInfoButtonText = LabelFormat(_adsSystemInfoButton.Get());
  // The colour, alpha included, that ToggleDebugMenuButtonVisibility brings back.
  if (_debugMenuToggleGraphic) _toggleButtonDefaultColour = _debugMenuToggleGraphic->color();

  // These four are made non-interactable in both kinds of build, as this runs ahead of the
  // development check.
  for (auto* button : {_addCurrencyButton.Get(), _clearEconomyButton.Get(), _clearInventory.Get(),
                       _resetSeasonPassButton.Get()})
    if (button) button->SetInteractable(false);

  const bool development = Platform::Application::isDebugBuild();
  if (_debugContainer) _debugContainer->SetActive(development);
  // Outside development builds the release container starts hidden and then follows the overlay's
  // active event. Without a ScreenManager at this moment it stays hidden, because no subscription
  // is made later. In a development build its state is left as it was.
  if (!development) {
    if (_releaseContainer) _releaseContainer->SetActive(false);
    if (auto* screens = ScreenManager::Instance()) {
      // The lambda captures a copy of this reference and not the menu itself, so it reads no
      // member of the menu when the event fires.
      Platform::Ref<Platform::GameObject> release = _releaseContainer;
      m_overlayHandle = screens->SDKOverlayActive().Add([release](bool active) {
        if (release) release->SetActive(active);
      });
      // Tells OnDestroy that m_overlayHandle stands for a real subscription.
      m_overlaySubscribed = true;
    }
  }
  if (_forceInterstitialButton) _forceInterstitialButton->SetActive(true);
}

// Reports failed friend requests whose context is a std::string, which is what
// SendTestFriendRequest attaches. Completions with another type of context are passed over, as are
// successful ones.
class DebugMenu::FriendRequestLog final : public IFriendsSystemListener {
 public:
  void OnSendFriendRequestCompleted(const Framework::Systems::Friends::FriendId&, FriendsError error,
                                    const Framework::Systems::Friends::Message& message,
                                    const std::any& context) override {
    // The pointer form of any_cast gives null for another type, where the reference form would
    // throw.
    const std::string* target = std::any_cast<std::string>(&context);
    if (!target || error == FriendsError::None) return;
    Platform::Console::LogWarning(FormatComposite("[Friends] SendFriendRequest failed: to={0} error={1} {2}", *target,
                                                  std::string(Platform::EnumName(error)), message.value_or("")));
  }
};

// Adds no handlers of its own, so events end in the default bodies of the two interfaces. One
// object serves both systems.
class DebugMenu::SystemsHeard final : public Framework::Systems::Authentication::IAuthenticationSystemListener,
                                       public Framework::Systems::RemoteConfig::IRemoteConfigSystemListener {};

// Defined below the two nested classes because make_unique needs their complete types. Both
// listeners exist from construction on, so their addresses can be registered at any later point
// and stay the same until the menu is destroyed.
DebugMenu::DebugMenu()
    : m_friendRequestLog(std::make_unique<FriendRequestLog>()), m_systemsHeard(std::make_unique<SystemsHeard>()) {}

// Covers a menu that goes away without OnDestroy. After OnDestroy the held systems are already
// null and this call does nothing. It must run before the listener members are destroyed, as the
// systems hold raw pointers to them.
DebugMenu::~DebugMenu() { StopListening(); }

void DebugMenu::Start() {
  auto* root = QuillarcSdk::Instance();
  if (!root) return;
  auto& systems = root->SystemRegistry();
  // The assignment inside the condition keeps the system for StopListening; a missing one leaves
  // null, which is read there as not registered.
  if ((m_authHeard = systems.GetSystemWithInterface<IAuthenticationSystem>())) m_authHeard->AddListener(m_systemsHeard.get());
  if ((m_remoteConfigHeard = systems.GetSystemWithInterface<Framework::Systems::RemoteConfig::IRemoteConfigSystem>()))
    m_remoteConfigHeard->AddListener(m_systemsHeard.get());
  // SendTestFriendRequest may have registered the log already. Comparing the systems prevents a
  // second registration with the same one, and a different earlier one is left before the new one
  // is joined.
  if (auto friends = systems.GetSystemWithInterface<IFriendsSystem>(); friends && friends != m_friendsHeard) {
    if (m_friendsHeard) m_friendsHeard->RemoveListener(m_friendRequestLog.get());
    m_friendsHeard = std::move(friends);
    m_friendsHeard->AddListener(m_friendRequestLog.get());
  }
}

// The systems heard are held, not looked up again: a listener left behind would outlive the menu.
void DebugMenu::StopListening() {
  // The listeners are removed before the resets, which give up the references needed to reach the
  // systems. The resets in turn make a repeated call do nothing.
  if (m_friendsHeard) m_friendsHeard->RemoveListener(m_friendRequestLog.get());
  if (m_authHeard) m_authHeard->RemoveListener(m_systemsHeard.get());
  if (m_remoteConfigHeard) m_remoteConfigHeard->RemoveListener(m_systemsHeard.get());
  m_friendsHeard.reset();
  m_authHeard.reset();
  m_remoteConfigHeard.reset();
}

void DebugMenu::OnDestroy() {
  StopListening();
  // The ScreenManager may be gone by now, so it is looked up again and the removal is skipped
  // without one.
  if (m_overlaySubscribed)
    if (auto* screens = ScreenManager::Instance()) screens->SDKOverlayActive().Remove(m_overlayHandle);
  m_overlaySubscribed = false;
}

void DebugMenu::ResetCardStorage() {
  auto* root = QuillarcSdk::Instance();
  if (auto cards = root ? root->SystemRegistry().GetSystemWithInterface<Framework::Systems::Cards::ICardSystem>() : nullptr)
    cards->ResetStorage();
}

void DebugMenu::ToggleDebugMenuContent() {
  if (_debugMenuContent) _debugMenuContent->SetActive(!_debugMenuContent->activeSelf());
}

// Alpha 0 is itself the hidden state, so no separate flag is kept. The graphic's object stays
// active throughout; only its colour changes.
void DebugMenu::ToggleDebugMenuButtonVisibility() {
  if (!_debugMenuToggleGraphic) return;
  Platform::Color colour = _debugMenuToggleGraphic->color();
  if (colour.a != 0.0f) {
    colour.a = 0.0f;
    _debugMenuToggleGraphic->SetColor(colour);
  } else {
    _debugMenuToggleGraphic->SetColor(_toggleButtonDefaultColour);
  }
}

// Moves the stored crash point one place on and wraps at the end: none becomes init, and
// query_server becomes none again. The button is not interactable while the value changes.
void DebugMenu::CycleCrashWhen() {
  if (_crashWhenButton) _crashWhenButton->SetInteractable(false);
  const auto& points = CrashPoints();
  const std::string stored = Platform::Preferences::GetString(kCrashWhenKey, "none");
  auto found = std::find(points.begin(), points.end(), stored);
  std::string next;
  // A stored text that is not in the list has no successor, so the cycle starts over at none.
  if (found == points.end()) {
    Platform::Console::LogError("DebugMenu: invalid when to crash; resetting value to default", this);
    next = "none";
  } else {
    ++found;
    next = found == points.end() ? points.front() : *found;
  }
  Platform::Preferences::SetString(kCrashWhenKey, next);
  // Written out at once, so that the choice does not depend on a later save that a crash could
  // prevent.
  Platform::Preferences::Save();
  if (_crashWhenButton) _crashWhenButton->SetInteractable(true);
  // Reads the value back from the preferences, so the label shows what was really stored.
  RefreshCrashWhen();
}

void DebugMenu::RefreshCrashWhen() {
  const auto& points = CrashPoints();
  const std::string stored = Platform::Preferences::GetString(kCrashWhenKey, "none");
  if (std::find(points.begin(), points.end(), stored) == points.end()) {
    Platform::Console::LogError("DebugMenu: invalid when to crash; resetting value to none", this);
    Platform::Preferences::SetString(kCrashWhenKey, "none");
    Platform::Preferences::Save();
  }
  SetLabel(_crashWhenButton.Get(), FormatComposite(_crashWhenButtonText, stored));
}

void DebugMenu::ToggleCrashNative() {
  if (_crashNativeToggle) _crashNativeToggle->SetInteractable(false);
  // The stored number serves as a flag, and a missing entry counts as 0. The first tap therefore
  // stores 1 and shows Yes, the second stores 0 and shows No.
  const bool now = Platform::Preferences::GetInt(kCrashNativeKey, 0) == 0;
  Platform::Preferences::SetInt(kCrashNativeKey, now ? 1 : 0);
  Platform::Preferences::Save();
  SetLabel(_crashNativeToggle.Get(), FormatComposite(_crashNativeToggleText, std::string(now ? "Yes" : "No")));
  if (_crashNativeToggle) _crashNativeToggle->SetInteractable(true);
}

void DebugMenu::DisableCrashNative() {
  Platform::Preferences::SetInt(kCrashNativeKey, 0);
  Platform::Preferences::Save();
}

void DebugMenu::RefreshUserId() {
  auto account = ActiveAccount();
  const std::string id = account && !account->SubjectId().empty() ? account->SubjectId() : kNone;
  SetLabel(_userIdInfo.Get(), FormatComposite(_userIdInfoText, id));
}

void DebugMenu::RefreshNakamaId() {
  auto account = ActiveAccount();
  const std::string id = account ? account->BackendUserId() : std::string();
  SetLabel(_nakamaIdInfo.Get(), FormatComposite(_nakamaIdInfoText, id.empty() ? std::string(kNone) : id));
  if (id.empty()) return;
  UniClipboard::SetText(id);
  auto consoles = Consoles();
  if (!consoles) return;
  const auto address = consoles->BackendAddress();
  // The local servers serve their console on the port after the API's.
  auto environment = std::dynamic_pointer_cast<Systems::Authentication::IBackendEnvironment>(consoles);
  // The cast above gives null when the provider does not also implement the environment interface.
  // The name is then empty, which selects the address without a port.
  const std::string name = environment ? environment->EnvironmentName() : std::string();
  // Only the local form writes a port: an API on port 8000 gives a console page on 8001. The other
  // form leaves the port to the scheme's default.
  if (name == "LocalWin" || name == "LocalMac")
    OpenConsolePage(FormatComposite("{0}://{1}:{2}/#/players/{3}", address.scheme, address.host,
                                    std::to_string(address.port + 1), id));
  else
    OpenConsolePage(address.scheme + "://" + address.host + "/#/players/" + id);
}

// Like RefreshNakamaId, this copies the id and opens a page besides setting the label.
void DebugMenu::RefreshSatoriId() {
  auto consoles = Consoles();
  const std::string id = consoles ? consoles->LiveOpsIdentityId() : std::string();
  SetLabel(_satoriIdInfo.Get(), FormatComposite(_satoriIdInfoText, id.empty() ? std::string(kNone) : id));
  // An id that is not empty can only have come from consoles, so passing this line also proves
  // that consoles is not null below.
  if (id.empty()) return;
  UniClipboard::SetText(id);
  const auto address = consoles->LiveOpsAddress();
  OpenConsolePage(address.scheme + "://" + address.host + "/audiences/all/" + id);
}

void DebugMenu::RefreshVendorId() {
  std::string vendorId = kNone;
  if (auto* root = QuillarcSdk::Instance(); root && root->GetVendorId() && !root->GetVendorId()->empty())
    vendorId = *root->GetVendorId();
  SetLabel(_vendorIdInfo.Get(), FormatComposite(_vendorIdInfoText, vendorId));
  // Refreshing the vendor id doubles as the trigger for the test friend request, which has its own
  // conditions and ends at once outside debug builds.
  SendTestFriendRequest();
}

// Sends a friend request from one configured test account to the other. It needs a debug build,
// exactly two different non-empty ids, and an active account that is one of the two; otherwise it
// ends without a message, so an ordinary account sends nothing. Signed in as the second account,
// `other` is 0 and the log would name "test account 1".
void DebugMenu::SendTestFriendRequest() {
  if (!Platform::Application::isDebugBuild()) return;
  const auto& accounts = QuillarcSystemOptions::Instance().m_developmentTestAccounts;
  if (accounts.size() != 2 || accounts[0].empty() || accounts[1].empty() || accounts[0] == accounts[1]) return;
  auto account = ActiveAccount();
  if (!account) return;
  const std::string& self = account->BackendUserId();
  std::size_t other;
  if (self == accounts[0])
    other = 1;
  else if (self == accounts[1])
    other = 0;
  else
    return;
  auto* root = QuillarcSdk::Instance();
  auto friends = root ? root->SystemRegistry().GetSystemWithInterface<IFriendsSystem>() : nullptr;
  if (!friends) return;
  // The target is named by its place among the test accounts, not by its id.
  const std::string target = "test account " + std::to_string(other + 1);
  // The log is registered before the request goes out, so that even an immediate answer is heard.
  // If the system differs from the one joined earlier, the registration moves over to it.
  if (m_friendsHeard != friends) {
    if (m_friendsHeard) m_friendsHeard->RemoveListener(m_friendRequestLog.get());
    m_friendsHeard = friends;
    m_friendsHeard->AddListener(m_friendRequestLog.get());
  }
  // The test accounts are named by their back-end ids.
  friends->SendFriendRequest(Framework::Systems::Friends::FriendId(nullptr, std::string(), accounts[other]),
                             std::any(target));
}

// Builds three things together: the dropdown's options, the ids that belong to them, and the lines
// for currencies owned. Configured currencies come first, under their titles; wallet entries the
// configuration does not know follow under their plain ids.
void DebugMenu::RefreshCurrencies() {
  // Without a label to write to, nothing is rebuilt, the dropdown and the id list included.
  if (!_currencyInfo || !_currencyInfo->GetComponentInChildren<Platform::UI::Text>(true)) return;
  _availableCurrencyIds.clear();
  std::vector<Platform::UI::Dropdown::OptionData> options;
  std::vector<std::string> owned;
  std::set<std::string> seen;
  // Both lists grow only here, in step, so a position in the dropdown is also the position of its
  // id in _availableCurrencyIds.
  auto add = [&](const std::string& id, const std::string& text) {
    options.push_back({text, nullptr});
    _availableCurrencyIds.push_back(id);
  };
  if (auto economy = QuillarcSdk::FindSystem<IEconomySystem>()) {
    const auto& wallet = economy->Currencies();
    auto quantity = [&](const std::string& id) -> std::int64_t {
      // An id missing from the wallet and an entry that is null both count as 0.
      const auto* held = wallet.Get(id);
      return held && *held ? (*held)->Quantity : 0;
    };
    if (_currenciesConfig)
      for (const auto& [key, currency] : _currenciesConfig->Currencies()) {
        if (currency.Identifier.empty()) continue;
        const std::string title = currency.TitlePlural.TryTranslation().value_or(currency.Identifier);
        const std::string text = title + " " + currency.RichTextRepresentation;
        add(currency.Identifier, text);
        // The insert stands first so that it also runs for a quantity of 0; otherwise the wallet
        // loop below would list that currency a second time.
        if (seen.insert(currency.Identifier).second && quantity(currency.Identifier) >= 1)
          owned.push_back(text + " " + FormatComposite("{0:N0}", quantity(currency.Identifier)));
      }
    for (const auto& [id, currency] : wallet) {
      // The insert fails for ids the configuration loop has already handled, which skips them
      // here.
      if (id.empty() || !currency || !seen.insert(id).second) continue;
      add(id, id);
      if (currency->Quantity >= 1) owned.push_back(id + " " + FormatComposite("{0:N0}", currency->Quantity));
    }
  }
  if (Platform::UI::Dropdown* dropdown = _addCurrencyDropdown.Get()) {
    // The selection is carried over by position, and set without notifying, so that rebuilding the
    // list is not taken for a choice by the user.
    const int selected = dropdown->value();
    dropdown->SetOptions(std::move(options));
    dropdown->SetValueWithoutNotify(selected);
  }
  std::string lines;
  // The line break goes in front of each line but the first, so none is left at the end.
  for (const std::string& line : owned) lines += (lines.empty() ? "" : "\n") + line;
  SetLabel(_currencyInfo.Get(), owned.empty() ? std::string("No Currencies Owned") : lines);
}

void DebugMenu::RefreshSeasonPassStatus() {
  if (!_seasonPassStatusInfo || !_seasonPassStatusInfo->GetComponentInChildren<Platform::UI::Text>(true)) return;
  auto system = QuillarcSdk::FindSystem<ISeasonPassSystemV2>();
  auto pass = system ? system->CurrentSeasonPass() : nullptr;
  const bool live = pass && pass->CurrentStatus() == SeasonPassDataV2::Status::Live;
  // Done ahead of the early return below, so that these objects are also switched off when there
  // is no pass at all.
  for (const auto& object : _objectsDisabledWhenSeasonPassNotLive)
    if (object) object->SetActive(live);
  if (!pass) {
    SetLabel(_seasonPassStatusInfo.Get(), FormatComposite(_seasonPassStatusInfoButtonText, std::string("-"),
                                                          std::string("Unavailable"), std::string(), std::string()));
    return;
  }
  const SeasonPassDataV2::Status status = pass->CurrentStatus();
  // A pass that is ComingSoon shows no dates; the other states show start and end, as in
  // 01/03(09:00:00)-31/03(09:00:00).
  const std::string range = status == SeasonPassDataV2::Status::ComingSoon
                                ? std::string()
                                : DayAndTime(pass->StartDate()) + "-" + DayAndTime(pass->EndDate());
  std::string timeLeft;
  if (status == SeasonPassDataV2::Status::Upcoming || status == SeasonPassDataV2::Status::Live) {
    // Measured to the end date for an upcoming pass too, not to its start.
    const auto left = pass->EndDate() - std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    if (left <= std::chrono::seconds(0)) {
      timeLeft = "Expired";
    } else {
      // Each step takes the whole units out of what the last one left. With 93,900 seconds to go,
      // 1 day leaves 7,500 seconds, 2 hours leave 300, and those are 5 minutes: "1d 2h 5m".
      // Seconds are dropped, so the last minute reads "0d 0h 0m".
      const auto days = std::chrono::floor<std::chrono::days>(left);
      const auto hours = std::chrono::floor<std::chrono::hours>(left - days);
      const auto minutes = std::chrono::floor<std::chrono::minutes>(left - days - hours);
      timeLeft = FormatComposite("{0}d {1}h {2}m", static_cast<std::int64_t>(days.count()),
                                 static_cast<std::int64_t>(hours.count()), static_cast<std::int64_t>(minutes.count()));
    }
  }
  SetLabel(_seasonPassStatusInfo.Get(),
           FormatComposite(_seasonPassStatusInfoButtonText, pass->Id(), Platform::EnumName(status), range, timeLeft));
}

void DebugMenu::RefreshSeasonPassXp() {
  auto system = QuillarcSdk::FindSystem<ISeasonPassSystemV2>();
  auto pass = system ? system->CurrentSeasonPass() : nullptr;
  if (!pass) {
    SetLabel(_seasonPassXpInfo.Get(), FormatComposite(_seasonPassXpInfoButtonText, std::string("0"), std::string("0/0")));
    return;
  }
  // The requirement is asked for the level after the current one. At level 4 with 30 XP and 100
  // needed for level 5, the label receives 4 and "30/100".
  const int level = pass->CurrentLevel();
  SetLabel(_seasonPassXpInfo.Get(),
           FormatComposite(_seasonPassXpInfoButtonText, level,
                           FormatComposite("{0}/{1}", pass->GetCurrentLevelXp(), pass->GetXpRequirementForLevel(level + 1))));
}

// Updates the time-left section on each call but fills the dropdown and sets the button handlers
// only when the number of options differs from the number of choices. Later calls thus leave the
// user's selection alone.
void DebugMenu::RefreshSeasonPassStatusChoices() {
  std::vector<Platform::UI::Dropdown::OptionData> choices{{"Default", nullptr}};
  for (const auto& entry : Platform::EnumEntries<SeasonPassDataV2::Status>()) choices.push_back({std::string(entry.name), nullptr});
  Platform::UI::Dropdown* dropdown = _changeSeasonPassStatusDropdown.Get();
  auto system = QuillarcSdk::FindSystem<ISeasonPassSystemV2>();
  auto pass = system ? system->CurrentSeasonPass() : nullptr;
  // The choice after "Default" at the place of Live.
  const int liveChoice = 1 + static_cast<int>(SeasonPassDataV2::Status::Live);
  // An existing pass decides by its real status; without one, the entry picked in the dropdown
  // does.
  const bool live = pass ? pass->CurrentStatus() == SeasonPassDataV2::Status::Live : dropdown && dropdown->value() == liveChoice;
  if (_setSeasonPassStatusTimeLeftSection) _setSeasonPassStatusTimeLeftSection->SetActive(live);
  if (!dropdown || dropdown->options().size() == choices.size()) return;
  dropdown->SetOptions(std::move(choices));
  for (auto* button : {_changeSeasonPassStatusButton.Get(), _setSeasonPassStatusTimeLeftButton.Get()}) {
    if (!button) continue;
    // Cleared first, so that each button ends up with this one handler and no earlier one runs
    // beside it.
    button->onClick().Clear();
    button->onClick().Add(&DebugMenu::SeasonPassChangeNotAvailable);
  }
}

void DebugMenu::RefreshAdsSystemStatus() {
  auto ads = QuillarcSdk::FindSystem<IAdsSystem>();
  const std::string status = ads ? Platform::EnumName(ads->Status()) : std::string("Unavailable");
  SetLabel(_adsSystemInfoButton.Get(),
           FormatComposite(_adsSystemInfoButtonText, status, std::string("Enabled"),
                           std::string("Enabled"), std::string("600 seconds [Passed=true][TimeLeft=60s]"),
                           std::string("true"), std::string("0")));
}

// Opens the mail only after repeated taps. With _releaseViewUserDumpTaps at 5, four taps just
// count; the fifth sets the counter back to 0 and goes on, so the next mail takes five taps again.
void DebugMenu::ViewUserDataTap() {
  if (++_userDumpCounter < _releaseViewUserDumpTaps) return;
  _userDumpCounter = 0;
  auto account = ActiveAccount();
  // The address is optional and is tested before it is read. Missing values go into the mail as
  // empty fields and do not stop it.
  const std::string email = account && account->Email() ? *account->Email() : std::string();
  const std::string id = account ? account->Id() : std::string();
  std::string vendorId;
  auto* root = QuillarcSdk::Instance();
  if (root && root->GetVendorId()) vendorId = *root->GetVendorId();
  const std::string url = UserDataMailUrl(QuillarcSystemOptions::Instance().m_supportEmail, email, id, vendorId);
  // The mail's body holds the player's address and ids: it is opened, never logged.
  Platform::Console::Log("DebugMenu: opening the user-data mail", this);
  if (root)
    root->OpenURL(url);
  else
    Platform::Application::OpenURL(url);
}

}  // namespace Quillarc
