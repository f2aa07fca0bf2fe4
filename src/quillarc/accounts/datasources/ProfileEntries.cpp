// The nested sources of the profiles data source: one profile and one trophy.

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "quillarc/accounts/datasources/ProfilesDataSource.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::DataSources {

using Tessarine::DataBinding::DataSourceType;
namespace TierServices = Framework::Services::Tiers;

namespace {

// Gold and Silver are the paid tiers here; any other tier counts as not subscribed.
bool IsSubscribedTier(TierType tier) { return tier == TierType::Silver || tier == TierType::Gold; }

// A missing key reads as an empty string, so a trophy without that property gets an empty text, or
// the fallback once ParseName has seen it.
std::string Property(const Inventory::InventoryItem& item, std::string_view key) {
  auto found = item.StringProperties.find(std::string(key));
  return found == item.StringProperties.end() ? std::string() : found->second;
}

// The casts matter: std::tolower is undefined for negative values, which a plain char can hold
// outside ASCII. Only single bytes are compared, so case is ignored just where the C locale
// functions know it.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Reads an enum from its name in any letter case, or from its number, with white space around it
// dropped: " Bronze " gives TrophyRank::bronze. Empty or unknown text gives the fallback and no
// error.
template <typename E>
E ParseName(std::string_view text, E fallback) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  for (const auto& entry : Platform::EnumEntries<E>())
    if (EqualsIgnoreCase(entry.name, text)) return entry.value;
  std::int32_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must fill the whole text and belong to a defined entry, so "1x" or a number outside
  // the enum falls through to the fallback.
  if (!text.empty() && error == std::errc() && end == text.data() + text.size() &&
      Platform::EnumIsDefined(static_cast<E>(number)))
    return static_cast<E>(number);
  return fallback;
}

}  // namespace

// "0.##" as .NET writes a single-precision number: seven significant digits, then rounded
// half away from zero to two decimals, without trailing zeros.
std::string FormatMultiplier(float value) {
  // One digit before the point and six after it make the seven significant digits. The float
  // nearest 1.255 lies slightly off it, but prints as 1.255000e+00 and so rounds from 1.255.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.6e", static_cast<double>(value));
  const double sevenDigits = std::strtod(digits, nullptr);
  // The seven digits are exact in a decimal of at most 9 places, so scale in integers.
  char scaled[48];
  std::snprintf(scaled, sizeof scaled, "%.9f", std::fabs(sevenDigits));
  std::string text = scaled;
  const auto point = text.find('.');
  std::string whole = text.substr(0, point), fraction = text.substr(point + 1);
  // The first two decimals join the whole part as an integer and the third decides the rounding:
  // "1.255000000" gives 125, then 126 because of the 5, and the result is "1.26". The sign was
  // taken off by fabs, so rounding up here moves away from zero.
  long long hundredths = std::atoll(whole.c_str()) * 100 + (fraction[0] - '0') * 10 + (fraction[1] - '0');
  if (fraction[2] >= '5') ++hundredths;
  std::string result = std::to_string(hundredths / 100);
  // Trailing zeros are left out: 150 gives "1.5" and 200 gives "2".
  if (const long long rest = hundredths % 100; rest != 0) {
    result += '.';
    result += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) result += static_cast<char>('0' + rest % 10);
  }
  // A negative value that rounds to nothing gets no sign: -0.001 gives "0", not "-0".
  if (sevenDigits < 0 && hundredths != 0) result.insert(result.begin(), '-');
  return result;
}

// The day is counted in UTC. floor rounds towards the past, so 0 gives "01/01/1970" and -1 gives
// "31/12/1969", where a plain cast would give the first of January for both.
std::string FormatDayMonthYear(std::int64_t unixSeconds) {
  using namespace std::chrono;
  const year_month_day day{floor<days>(sys_seconds(seconds(unixSeconds)))};
  char text[24];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(day.day()),
                static_cast<unsigned>(day.month()), static_cast<int>(day.year()));
  return text;
}

// --- Profile ---------------------------------------------------------------------------

const DataSourceType& ProfilesDataSource::Profile::StaticType() {
  // Built once, at the first call, and shared by all profiles. A value added to the class needs
  // its own row here to be part of the described type.
  static const auto type = DataSourceType::Of<Profile>(
      "Quillarc.DataSources.ProfilesDataSource+Profile",
      {{"Account", &Profile::Account},
       {"AccountId", &Profile::AccountId},
       {"DisplayName", &Profile::DisplayName},
       {"GamerTag", &Profile::GamerTag},
       {"Email", &Profile::Email},
       {"IsAccountVerified", &Profile::IsAccountVerified},
       {"AvatarSprite", &Profile::AvatarSprite},
       {"IsSubscribed", &Profile::IsSubscribed},
       {"Tier", &Profile::Tier},
       {"XPMultiplier", &Profile::XPMultiplier},
       {"AccountAgeBadgeColour", &Profile::AccountAgeBadgeColour},
       {"AccountAgeTimeLabel", &Profile::AccountAgeTimeLabel},
       {"AccountAgeTimeValue", &Profile::AccountAgeTimeValue},
       {"IsActiveAccount", &Profile::IsActiveAccount},
       {"IsProfileReady", &Profile::IsProfileReady}});
  return type;
}

// Registers this object's address as a listener of the tier system. Without a root or a tier
// system the profile still works, but _tierSystem stays empty and RequestTierInfo does nothing.
ProfilesDataSource::Profile::Profile() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  auto tiers = root ? root->SystemRegistry().GetSystemWithInterface<Tiers::ITierSystem>() : nullptr;
  if (!tiers) {
    Framework::Log::Debug(this, "Tier System not found");
    return;
  }
  tiers->AddListener(this);
  _tierSystem = tiers;
}

ProfilesDataSource::Profile::~Profile() { Dispose(); }

// The pointer is emptied before use, so a second call, such as the destructor's after an explicit
// Dispose, does nothing. If the tier system has already gone, lock fails and there is nothing to
// leave. The removal must come before the profile dies, as the system was given its bare address.
void ProfilesDataSource::Profile::Dispose() {
  if (auto tiers = std::exchange(_tierSystem, {}).lock()) tiers->RemoveListener(this);
}

// Asks only while the system is Available; otherwise OnStatusChange asks once it becomes so. The
// cast to const Profile* is needed because OnGetTierInfoComplete looks for exactly that type in
// the std::any, and a Profile* would not match.
void ProfilesDataSource::Profile::RequestTierInfo() {
  if (auto tiers = _tierSystem.lock(); tiers && tiers->Status() == Framework::Systems::SystemStatus::Available)
    tiers->GetTierInfo(AccountId.GetTypedValue(), static_cast<const Profile*>(this));
}

// A null account leaves the profile as it was. AccountId must be set before RequestTierInfo, which
// reads it, and Tier is put to Base before the request so that an answer arriving at once is not
// overwritten.
void ProfilesDataSource::Profile::FillFromAccount(std::shared_ptr<const Auth::AccountView> account) {
  if (!account) return;
  Account.SetValue(account);
  AccountId.SetValue(account->Id());
  Email.SetValue(account->Email().value_or(""));
  IsAccountVerified.SetValue(account->EmailVerified());
  Tier.SetValue(TierType::Base);
  RequestTierInfo();
  IsActiveAccount.SetValue(true);
}

// Fills the profile of an account that is not the active one. The view made here carries little
// more than the record's id, and no tier is requested. The account counts as verified when the
// record holds an email that is not empty.
void ProfilesDataSource::Profile::FillFromRecord(const Auth::AccountRecord& record) {
  Account.SetValue(std::make_shared<const Auth::AccountView>(record.Id, std::string(), std::nullopt, false, true,
                                                             std::string(), nullptr,
                                                             std::vector<Auth::SecondarySessionInfo>{}));
  AccountId.SetValue(record.Id);
  Email.SetValue(record.Email.value_or(""));
  IsAccountVerified.SetValue(record.Email.has_value() && !record.Email->empty());
  IsActiveAccount.SetValue(false);
}

void ProfilesDataSource::Profile::FillFromPublicProfile(
    const Framework::Services::UserProfile::UserPublicProfile& profile) {
  DisplayName.SetValue(profile.DisplayName());
  IsSubscribed.SetValue(IsSubscribedTier(profile.Tier()));
  const std::string& tag = profile.GamerTag();
  // Only the part from the last '#' is kept and put after the display name: the name "Nova" with
  // the tag "Old#1234" gives "Nova#1234". A tag without '#' gives the display name alone.
  const auto hash = tag.rfind('#');
  GamerTag.SetValue(hash == std::string::npos ? profile.DisplayName() : profile.DisplayName() + tag.substr(hash));
  QuillarcSdk* root = QuillarcSdk::Instance();
  AvatarSprite.SetValue(root ? root->GetAvatarSprite(profile.AvatarId()) : nullptr);
  // Without a screen manager the age badge keeps its earlier values.
  if (ScreenManager* screens = ScreenManager::Instance()) {
    using namespace std::chrono;
    const year_month_day created{floor<days>(sys_seconds(seconds(profile.CreationTimestamp())))};
    Quillarc::AccountAgeBadgeColour colour = Quillarc::AccountAgeBadgeColour::Invalid;
    std::string label, value;
    screens->GetAgeUtils().GetPresentationInfo(created, colour, label, value);
    AccountAgeBadgeColour.SetValue(colour);
    AccountAgeTimeLabel.SetValue(std::move(label));
    AccountAgeTimeValue.SetValue(std::move(value));
  }
  // Ready needs both a name and a picture, so an avatar id that yields no sprite keeps the profile
  // unready. Both are read back from the values set above, so this line must stay last.
  IsProfileReady.SetValue(!DisplayName.GetTypedValue().empty() && AvatarSprite.GetTypedValue() != nullptr);
}

void ProfilesDataSource::Profile::Reset() {
  Account.SetValue(nullptr);
  AccountId.SetValue("");
  DisplayName.SetValue("");
  GamerTag.SetValue("");
  Email.SetValue("");
  AccountAgeTimeLabel.SetValue("");
  AccountAgeTimeValue.SetValue("");
  IsAccountVerified.SetValue(false);
  IsSubscribed.SetValue(false);
  IsActiveAccount.SetValue(false);
  IsProfileReady.SetValue(false);
  AvatarSprite.SetValue(nullptr);
  Tier.SetValue(TierType::Base);
  AccountAgeBadgeColour.SetValue(Quillarc::AccountAgeBadgeColour::Invalid);
}

// Catches up on a request that could not be made while the system was unavailable. After one
// successful answer _isSynced stops further requests from here.
void ProfilesDataSource::Profile::OnStatusChange(Framework::Systems::SystemStatus status) {
  if (status == Framework::Systems::SystemStatus::Available && !_isSynced) RequestTierInfo();
}

void ProfilesDataSource::Profile::OnGetTierInfoComplete(TierServices::GetTierInfoError error,
                                                       std::optional<std::string> errorMessage,
                                                       std::shared_ptr<const TierServices::TierInfo> tierInfo,
                                                       std::any context) {
  // The context tells whose request was answered, so a profile ignores answers meant for another
  // one. any_cast on a pointer gives null for another type instead of throwing.
  const auto* mine = std::any_cast<const Profile*>(&context);
  if (!mine || *mine != this) return;
  // A failed answer leaves _isSynced unset, so the next change to Available asks again, and the
  // tier shown stays as it was.
  if (error != TierServices::GetTierInfoError::None || !tierInfo) {
    Framework::Log::Error(this, "Failed to get tier info. {0} : {1}", error, errorMessage.value_or(""));
    return;
  }
  _isSynced = true;
  Tier.SetValue(tierInfo->TierType);
  XPMultiplier.SetValue(FormatMultiplier(static_cast<float>(tierInfo->Xp.Multiplier)));
  IsSubscribed.SetValue(IsSubscribedTier(tierInfo->TierType));
}

// Only the new tier is used. The change is taken to concern the active account, so a profile of
// any other account ignores it. XPMultiplier keeps its value, since no multiplier comes with this
// call.
void ProfilesDataSource::Profile::OnTierChanged(std::optional<std::string>, TierType, std::optional<std::string>,
                                                TierType newTierType) {
  QuillarcSdk* root = QuillarcSdk::Instance();
  auto authentication = root ? root->SystemRegistry().GetSystemWithInterface<Auth::IAuthenticationSystem>() : nullptr;
  auto active = authentication ? authentication->CurrentActiveAccount() : nullptr;
  if (!active || active->Id() != AccountId.GetTypedValue()) return;
  Tier.SetValue(newTierType);
  IsSubscribed.SetValue(IsSubscribedTier(newTierType));
}

}  // namespace Quillarc::DataSources

namespace Quillarc::Framework::Systems::Authentication {

using DataSources::FormatDayMonthYear;
using DataSources::ParseName;
using DataSources::Property;
using DataSources::TrophyRank;
using DataSources::TrophyRarity;
using Tessarine::DataBinding::DataSourceType;

// --- TrophyData ------------------------------------------------------------------------

const DataSourceType& TrophyData::StaticType() {
  static const auto type = DataSourceType::Of<TrophyData>(
      "Quillarc.DataSources.ProfilesDataSource+TrophyData",
      {{"ID", &TrophyData::ID},
       {"Index", &TrophyData::Index},
       {"IconURL", &TrophyData::IconURL},
       {"FullName", &TrophyData::FullName},
       {"Description", &TrophyData::Description},
       {"ShortName", &TrophyData::ShortName},
       {"ExtraInfo", &TrophyData::ExtraInfo},
       {"DateEarnedString", &TrophyData::DateEarnedString},
       {"TrophyVisualRank", &TrophyData::TrophyVisualRank},
       {"TrophyVisualRarity", &TrophyData::TrophyVisualRarity}});
  return type;
}

// Copies the item once; later changes to it do not reach the trophy. Index is not set here.
TrophyData::TrophyData(const Systems::Inventory::InventoryItem& item) {
  ID.SetValue(item.Id);
  IconURL.SetValue(Property(item, TrophyIconKey));
  FullName.SetValue(item.Name);
  Description.SetValue(item.Description);
  ShortName.SetValue(Property(item, TrophyShortNameKey));
  ExtraInfo.SetValue(Property(item, TrophyExtraInfoKey));
  DateEarnedString.SetValue(FormatDayMonthYear(item.OwnedTimeSec));
  TrophyVisualRank.SetValue(ConvertStringToRank(Property(item, TrophyRankKey)));
  TrophyVisualRarity.SetValue(ConvertStringToRarity(Property(item, TrophyRarityKey)));
}

// Empty or unknown text gives bronze, and the rarity below falls back to common in the same way.
TrophyRank TrophyData::ConvertStringToRank(std::string_view text) {
  return ParseName(text, TrophyRank::bronze);
}

TrophyRarity TrophyData::ConvertStringToRarity(std::string_view text) {
  return ParseName(text, TrophyRarity::common);
}

}  // namespace Quillarc::Framework::Systems::Authentication
