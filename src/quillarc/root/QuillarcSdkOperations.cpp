// The root's small game-facing operations: the toolbar buttons, avatars, per-device counters,
// the property maps that identify the build and the device, and a few forwards.

#include <ctime>
#include <utility>

#include "kit/audio/AudioManager.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "quillarc/root/ProfileButtons.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace Quillarc {

namespace {

// Year x 1000 + day of the year, of the device's local date: 1 January follows 31 December.
int TodayCode() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // The _r form fills a tm owned by this call instead of the C library's shared one, so another
  // thread converting a time cannot change it midway.
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_yday from 0. 31 December 2024 gives (124 + 1900) * 1000 + 365
  // + 1 = 2024366 and the next day 2025001, so a plain comparison orders days across a year's end.
  return (local.tm_year + 1900) * 1000 + local.tm_yday + 1;
}

// Every child of the button's parent leaves it before the button goes.
void RemoveButton(Platform::Ref<Platform::GameObject>& button) {
  Platform::GameObject* placed = button.Get();
  // Emptied even when the object is already gone: SetProfileButtonActive builds a new button only
  // while this reference is empty.
  button.Reset();
  if (!placed) return;
  // none
  if (Platform::Transform* parent = placed->transform().parent())
    while (parent->childCount() > 0) parent->GetChild(0).SetParent(nullptr, false);
  Platform::Object::Destroy(placed);
}

}  // namespace

// --- toolbar buttons --------------------------------------------------------------------------

void QuillarcSdk::SetProfileButtonActive(Platform::Transform* profileAnchor, Platform::Transform* inboxAnchor,
                                         std::optional<bool> shadow, std::optional<bool> shadowProfile,
                                         std::optional<bool> shadowInbox) {
  // May be null: a button can still be removed then, but none is made, as the templates come from
  // the manager.
  ScreenManager* screens = ScreenManager::Instance();
  // The button's own value wins over the common one, even when it is false: shadow = true with
  // shadowProfile = false leaves the profile button without a shadow and gives the inbox button
  // one.
  const bool profileShadow = shadowProfile.value_or(shadow.value_or(false));
  const bool inboxShadow = shadowInbox.value_or(shadow.value_or(false));
  // With an anchor and a button already placed, neither branch runs: the button keeps its parent
  // and its shadow. Moving it takes a call without an anchor first.
  if (!profileAnchor) {
    RemoveButton(m_instanceProfile);
    if (screens) screens->SetProfileButtonWasActive(false);
  } else if (!m_instanceProfile && screens) {
    // When no button comes back, the reference stays empty and the next call with an anchor tries
    // again.
    if (Platform::GameObject* button = Instantiate(screens->ProfileButtonTemplate(), profileAnchor)) {
      m_instanceProfile = button;
      if (auto* profile = button->GetComponent<ScreenProfileButton>()) profile->SetShadowActive(profileShadow);
      screens->SetProfileButtonWasActive(true);
    }
  }
  // Handled independently of the profile button, so one call can place one and remove the other.
  if (!inboxAnchor) {
    RemoveButton(m_instanceInbox);
  } else if (!m_instanceInbox && screens) {
    if (Platform::GameObject* button = Instantiate(screens->InboxButtonTemplate(), inboxAnchor)) {
      m_instanceInbox = button;
      if (auto* inbox = button->GetComponent<InboxNotification>()) {
        inbox->SetShadowActive(inboxShadow);
        // The manager is looked up at each click, not captured, so the listener holds no pointer
        // that could outlive it.
        inbox->SetOnClickListener([] {
          if (ScreenManager* manager = ScreenManager::Instance()) manager->ShowRichInbox();
        });
      }
    }
  }
}

// --- avatars ----------------------------------------------------------------------------------

std::shared_ptr<Platform::Sprite> QuillarcSdk::GetAvatarSprite(const std::string& avatarId) const {
  UtilManager* utilities = UtilManager::Instance();
  if (!utilities || !utilities->GetSocialScriptable()) return nullptr;
  const Avatar* avatar = utilities->GetSocialScriptable()->GetAvatarById(avatarId);
  return avatar ? avatar->sprite : nullptr;
}

// --- counters ---------------------------------------------------------------------------------

void QuillarcSdk::CheckForNewDay() {
  // Both fields are reloaded from the preferences first, so the count goes on from the stored
  // value in a new run, and a second call on the same day changes nothing.
  lastPlayedDay = Platform::Preferences::GetInt("lastPlayedDay", 0);
  rollingPlayedDay = Platform::Preferences::GetInt("rollingPlayedDay", 0);
  const int today = TodayCode();
  // A clock set back lowers neither the stored day nor the count.
  if (lastPlayedDay >= today) return;
  lastPlayedDay = today;
  // One per day on which this runs, however many were skipped: from 2024001 to 2024005 the count
  // rises by 1, not 4.
  ++rollingPlayedDay;
  Platform::Preferences::SetInt("lastPlayedDay", lastPlayedDay);
  Platform::Preferences::SetInt("rollingPlayedDay", rollingPlayedDay);
  Platform::Preferences::Save();
}

// Reads the stored count, not the field, which stays 0 until CheckForNewDay has run.
int QuillarcSdk::GetRollingPlayedDay() const { return Platform::Preferences::GetInt("rollingPlayedDay", 0); }

void QuillarcSdk::SetPlayedSeconds(float seconds) {
  Platform::Preferences::SetFloat("played_seconds", seconds);
  // The total is the stored seconds plus this remainder; left standing, it would be added on top
  // of the value just set.
  m_playedSeconds = 0.0f;
}

float QuillarcSdk::GetPlayedSeconds() const { return Platform::Preferences::GetFloat("played_seconds", 0.0f) + m_playedSeconds; }

void QuillarcSdk::FlushPlayedSeconds() {
  // The sum must be stored before the remainder is cleared. With 100 stored and 5 held here, 105
  // is written and GetPlayedSeconds gives 105 before and after.
  Platform::Preferences::SetFloat("played_seconds", GetPlayedSeconds());
  m_playedSeconds = 0.0f;
}

std::string QuillarcSdk::InstallVersion() {
  // Asked before OnStartInstallVersion on a device with nothing stored, this gives the running
  // version without storing it; OnStartInstallVersion then replaces the cached text.
  if (_installVersion.empty())
    _installVersion = Platform::Preferences::GetString("install_version", Platform::Application::version());
  return _installVersion;
}

void QuillarcSdk::OnStartInstallVersion() {
  // Written once per device: after an app update the stored version still stands.
  if (Platform::Preferences::HasKey("install_version")) {
    _installVersion = Platform::Preferences::GetString("install_version");
    return;
  }
  // A device that played before install versions were kept gets "0.0.0".
  const std::string version = Platform::Preferences::HasKey("lastPlayedDay") ? "0.0.0" : Platform::Application::version();
  Platform::Preferences::SetString("install_version", version);
  Platform::Preferences::Save();
  _installVersion = version;
}

// --- property maps ----------------------------------------------------------------------------

nlohmann::ordered_json QuillarcSdk::GetBuildProperties() const {
  // The JSON library makes an object of this list because each element is a pair that starts with
  // a string; one element of another shape would turn the whole into an array.
  return {{"app_identifier", Platform::Application::identifier()},
          {"app_version", Platform::Application::version()},
          {"debug", false},
          {"sdk_version", GetVersionNumber()},
          {"game_name", GameName()}};
}

nlohmann::ordered_json QuillarcSdk::GetRuntimeProperties() const {
  nlohmann::ordered_json properties;
  // An unknown country or vendor id is sent as JSON null, so the key is present either way.
  properties["country"] = m_countryCode ? nlohmann::ordered_json(*m_countryCode) : nlohmann::ordered_json();
  properties["language"] = GetSystemLanguage();
  properties["vendor_id"] = m_vendorId ? nlohmann::ordered_json(*m_vendorId) : nlohmann::ordered_json();
  properties["vendor_id_scope"] = m_vendorIdScope;
  return properties;
}

nlohmann::ordered_json QuillarcSdk::GetEngineProperties() { return {{"ios", false}, {"android", true}, {"editor", false}}; }

// --- forwards ---------------------------------------------------------------------------------

void QuillarcSdk::OpenURL(const std::string& url) const { Platform::Application::OpenURL(url); }

void QuillarcSdk::MuteAudio() const {
  if (auto* audio = Tessarine::Audio::AudioManager::Instance()) audio->SetAudioEnabled(false);
}

void QuillarcSdk::UnmuteAudio() const {
  if (auto* audio = Tessarine::Audio::AudioManager::Instance()) audio->SetAudioEnabled(true);
}

void QuillarcSdk::callbackReferral(const std::string& url) {
  using Framework::Systems::DeepLink::IDeepLinkSystem;
  // Without a registered deep-link system the call does nothing; the address is not kept for
  // later.
  if (auto deepLinks = m_systemRegistry.GetSystemWithInterface<IDeepLinkSystem>()) deepLinks->CallbackReferral(url);
}

std::string QuillarcSdk::GetSocialUserState() const { return IsRegistrationApp() ? "mainhub" : GameName(); }

std::string QuillarcSdk::GetParentVerification() const { return Platform::Preferences::GetString("verification_source", ""); }

void QuillarcSdk::SetParentVerification(const std::string& name) {
  Platform::Preferences::SetString("verification_source", name);
  Platform::Preferences::Save();
}

std::optional<DateTime> QuillarcSdk::ConvertStringToDateTime(const std::string& text) const {
  return UtilManager::ConvertStringToDateTime(text);
}

std::string QuillarcSdk::ConvertDateTimeToString(DateTime time) const { return UtilManager::ConvertDateTimeToString(time); }

std::string QuillarcSdk::GetTimePassed(std::optional<DateTime> pastTime) const {
  UtilManager* utilities = UtilManager::Instance();
  // Needs the manager's instance and gives an empty text without one, unlike the static date and
  // substring helpers around it.
  return utilities ? utilities->GetTimePassed(pastTime) : std::string();
}

std::optional<std::string> QuillarcSdk::SafeSubstring(const std::optional<std::string>& text, std::size_t length,
                                                      std::size_t startIndex) const {
  return UtilManager::SafeSubstring(text, length, startIndex);
}

}  // namespace Quillarc
