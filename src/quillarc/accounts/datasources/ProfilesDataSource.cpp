#include "quillarc/accounts/datasources/ProfilesDataSource.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/core/Console.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::DataSources {

using Tessarine::DataBinding::DataArray;
using Tessarine::DataBinding::DataSourceType;
namespace Profiles = Framework::Services::UserProfile;

namespace {

template <typename T>
std::shared_ptr<T> FindSystem() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  return root ? root->SystemRegistry().GetSystemWithInterface<T>() : nullptr;
}

}  // namespace

const DataSourceType& ProfilesDataSource::StaticType() {
  static const auto type = DataSourceType::Of<ProfilesDataSource>(
      "Quillarc.DataSources.ProfilesDataSource",
      {{"ActiveProfile", &ProfilesDataSource::ActiveProfile},
       {"Profiles", &ProfilesDataSource::Profiles},
       {"ActiveProfileTrophies", &ProfilesDataSource::ActiveProfileTrophies},
       {"ActiveProfileTrophyCount", &ProfilesDataSource::ActiveProfileTrophyCount}});
  return type;
}

static const Tessarine::DataBinding::DataSourceRegistrar s_profiles(ProfilesDataSource::StaticType());

ProfilesDataSource::~ProfilesDataSource() {
  DisposeAll(ActiveProfile.GetTypedValue());
  DisposeAll(Profiles.GetTypedValue());
}

std::shared_ptr<Auth::IAuthenticationSystem> ProfilesDataSource::Authentication() const {
  return FindSystem<Auth::IAuthenticationSystem>();
}

std::shared_ptr<ProfileSystem::IUserProfileSystem> ProfilesDataSource::ProfileSystemOrNull() const {
  return FindSystem<ProfileSystem::IUserProfileSystem>();
}

std::shared_ptr<const Auth::AccountView> ProfilesDataSource::ActiveAccount() const {
  auto authentication = Authentication();
  return authentication ? authentication->CurrentActiveAccount() : nullptr;
}

ProfilesDataSource::Profile* ProfilesDataSource::FirstActiveProfile() const { return ActiveProfile.GetTypedValue()[0]; }

void ProfilesDataSource::DisposeAll(const DataArray<Profile>& profiles) {
  for (std::size_t i = 0; i < profiles.size(); ++i)
    if (Profile* profile = profiles[i]) profile->Dispose();
}

void ProfilesDataSource::PopulateDataSource() {
  DisposeAll(ActiveProfile.GetTypedValue());
  auto active = std::make_shared<Profile>();
  ActiveProfile.SetValue(DataArray<Profile>({active}));
  Profiles.SetValue(DataArray<Profile>(std::vector<std::shared_ptr<Profile>>{}));
  ActiveProfileTrophies.SetValue(DataArray<TrophyData>(std::vector<std::shared_ptr<TrophyData>>{}));
  ActiveProfileTrophyCount.SetValue(0);
  if (auto account = ActiveAccount()) {
    active->FillFromAccount(account);
    PopulateProfiles();
    PopulateTrophies();
  }
}

void ProfilesDataSource::RegisterCallbacks() {
  if (auto authentication = Authentication()) {
    authentication->AddListener(this);
    _registeredAuthentication = authentication;
  }
  if (auto profiles = ProfileSystemOrNull()) {
    profiles->AddListener(this);
    _registeredProfiles = profiles;
  }
  if (auto inventory = FindSystem<Inventory::IInventorySystem>()) {
    inventory->AddListener(this);
    _inventorySystem = inventory;
  }
  _presenceSystem = FindSystem<Framework::Systems::UserPresence::IUserPresenceSystem>();
}

void ProfilesDataSource::UnregisterCallbacks() {
  if (!QuillarcSdk::Instance()) return;
  if (auto authentication = std::exchange(_registeredAuthentication, {}).lock()) authentication->RemoveListener(this);
  if (auto profiles = std::exchange(_registeredProfiles, {}).lock()) profiles->RemoveListener(this);
  if (auto inventory = _inventorySystem.lock()) inventory->RemoveListener(this);
}

void ProfilesDataSource::PopulateProfiles() {
  DisposeAll(Profiles.GetTypedValue());
  auto authentication = Authentication();
  auto account = authentication ? authentication->CurrentActiveAccount() : nullptr;
  auto records = authentication ? authentication->GetStoredAccounts() : std::nullopt;
  std::vector<std::shared_ptr<Profile>> profiles;
  std::vector<std::string> ids;
  for (const auto& record : records.value_or(std::vector<Auth::AccountRecord>{})) {
    auto profile = std::make_shared<Profile>();
    if (account && record.Id == account->Id())
      profile->FillFromAccount(account);
    else
      profile->FillFromRecord(record);
    profiles.push_back(std::move(profile));
    ids.push_back(record.Id);
  }
  Profiles.SetValue(DataArray<Profile>(std::move(profiles)));
  if (ids.empty()) return;
  if (auto profileSystem = ProfileSystemOrNull())
    profileSystem->GetPublic(std::move(ids), ProfileSystem::ProfileReadPreference::Auto,
                             static_cast<const ProfilesDataSource*>(this));
}

void ProfilesDataSource::PopulateActiveProfile() {
  auto account = ActiveAccount();
  if (!account) return;
  Profile* profile = FirstActiveProfile();
  if (!profile) {
    auto made = std::make_shared<Profile>();
    profile = made.get();
    ActiveProfile.SetValue(DataArray<Profile>({made}));
  }
  profile->FillFromAccount(account);
  if (auto profileSystem = ProfileSystemOrNull())
    profileSystem->GetPublic({account->Id()}, ProfileSystem::ProfileReadPreference::Network,
                             static_cast<const ProfilesDataSource*>(this));
  ActiveProfileTrophies.SetValue(DataArray<TrophyData>(std::vector<std::shared_ptr<TrophyData>>{}));
  ActiveProfileTrophyCount.SetValue(0);
  PopulateTrophies();
}

void ProfilesDataSource::PopulateTrophies() {
  auto inventory = _inventorySystem.lock();
  if (!inventory || inventory->Status() != Framework::Systems::SystemStatus::Available) return;
  std::vector<std::shared_ptr<TrophyData>> trophies;
  for (const auto& [key, item] : inventory->InventoryItems()) {
    if (!item || item->Category != TrophyData::TrophyCategoryKey) continue;
    auto trophy = std::make_shared<TrophyData>(*item);
    trophy->Index.SetValue(static_cast<std::int32_t>(trophies.size()));
    trophies.push_back(std::move(trophy));
  }
  const auto count = static_cast<std::int32_t>(trophies.size());
  ActiveProfileTrophies.SetValue(DataArray<TrophyData>(std::move(trophies)));
  ActiveProfileTrophyCount.SetValue(count);
}

std::shared_ptr<const ProfilesDataSource::TrophyData> ProfilesDataSource::Trophy(int index) const {
  if (index < 0 || index >= TrophyCount()) return nullptr;
  return ActiveProfileTrophies.GetTypedValue().Element(static_cast<std::size_t>(index));
}

void ProfilesDataSource::Update() {
  auto presenceSystem = _presenceSystem.lock();
  auto collection = presenceSystem ? presenceSystem->CurrentUserPresence() : nullptr;
  if (!collection) {
    _lastProfileUserId.reset();
    _lastProfileUpdateTime = std::chrono::system_clock::time_point::min();
    return;
  }
  if (collection->Entries().empty() || !collection->Entries().front()) return;
  auto presence = collection->Entries().front()->Presence().Value();
  if (!presence) return;
  if (presence->UserId == _lastProfileUserId && presence->LastProfileUpdate <= _lastProfileUpdateTime) return;
  PopulateActiveProfile();
  _lastProfileUserId = presence->UserId;
  _lastProfileUpdateTime = presence->LastProfileUpdate;
}

void ProfilesDataSource::ApplyPublicProfiles(const std::vector<Profiles::UserPublicProfile>& profiles) {
  const auto& stored = Profiles.GetTypedValue();
  for (const auto& profile : profiles) {
    if (Profile* active = FirstActiveProfile(); active && active->AccountId.GetTypedValue() == profile.UserId())
      active->FillFromPublicProfile(profile);
    for (std::size_t i = 0; i < stored.size(); ++i) {
      if (stored[i] && stored[i]->AccountId.GetTypedValue() == profile.UserId()) {
        stored[i]->FillFromPublicProfile(profile);
        break;
      }
    }
  }
}

void ProfilesDataSource::OnGetPublicCompleted(std::shared_ptr<const Profiles::PublicProfilesResult> result,
                                              ProfileSystem::UserProfileError error, std::optional<std::string>,
                                              std::any, ProfileSystem::ProfileDataSource, std::int64_t) {
  // Answers to any caller refresh what is shown.
  if (error != ProfileSystem::UserProfileError::None || !result || !result->Profiles) return;
  ApplyPublicProfiles(*result->Profiles);
}

void ProfilesDataSource::OnUpdateProfileCompleted(std::shared_ptr<const Profiles::UpdateUserProfileResult> result,
                                                  ProfileSystem::UserProfileError error,
                                                  std::optional<std::string> message, std::any) {
  if (error != ProfileSystem::UserProfileError::None || !result || !result->Public) {
    Platform::Console::LogError("ProfilesDataSource: Error fetching public profile: " + message.value_or(""));
    return;
  }
  ApplyPublicProfiles({*result->Public});
}

void ProfilesDataSource::OnStateChanged(Auth::AuthenticationState state,
                                        std::shared_ptr<const Auth::AccountView> account) {
  if (state == Auth::AuthenticationState::SigningOut) {
    if (Profile* active = FirstActiveProfile()) active->Reset();
  } else if (state == Auth::AuthenticationState::Authenticated) {
    if (Profile* active = FirstActiveProfile()) {
      active->Reset();
      active->FillFromAccount(account);
    }
    PopulateDataSource();
    Update();
  }
}

void ProfilesDataSource::OnVerifyEmailCodeCompleted(const Auth::AuthenticationResult& result,
                                                    Auth::AuthVerificationType, Auth::OperationContext) {
  Profile* active = FirstActiveProfile();
  if (!active || !result.Account()) return;
  active->FillFromAccount(result.Account());
  if (result.Error() != Framework::Services::Authentication::AuthenticationError::DeviceLimitReached) return;
  active->IsActiveAccount.SetValue(false);
  const auto& stored = Profiles.GetTypedValue();
  for (std::size_t i = 0; i < stored.size(); ++i)
    if (stored[i]) stored[i]->IsActiveAccount.SetValue(false);
}

void ProfilesDataSource::OnDeletionCompleted(const Auth::AuthenticationResult&, Auth::OperationContext) {
  if (Profile* active = FirstActiveProfile()) active->Reset();
}

void ProfilesDataSource::OnStatusChanged(Framework::Systems::SystemStatus status) {
  if (status == Framework::Systems::SystemStatus::Available) PopulateTrophies();
}

void ProfilesDataSource::OnInitialisedForUser() {
  if (!_inventorySystem.expired()) PopulateTrophies();
}

void ProfilesDataSource::OnInventoryUpdated(const std::shared_ptr<const Inventory::InventoryItemMap>&,
                                            const std::vector<Inventory::UpdatedInventoryItemData>& updatedItemData) {
  const bool touchesTrophies = std::any_of(updatedItemData.begin(), updatedItemData.end(), [](const auto& data) {
    return data.UpdatedItem && data.UpdatedItem->Category == TrophyData::TrophyCategoryKey;
  });
  if (touchesTrophies) PopulateTrophies();
}

}  // namespace Quillarc::DataSources
