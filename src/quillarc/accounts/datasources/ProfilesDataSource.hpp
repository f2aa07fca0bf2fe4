#pragma once
// What the account and profile screens bind to: the signed-in profile, one profile per
// account stored on the device and the signed-in player's trophies. The values follow the
// authentication, profile, inventory and tier events and the player's own presence, which
// the services root checks every frame through Update.
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/databinding/DataArray.hpp"
#include "kit/databinding/DataSource.hpp"
#include "kit/databinding/DataValue.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/auth/IProfilesDataSource.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/economy/ITierSystem.hpp"
#include "quillarc/root/AgeUtils.hpp"
#include "quillarc/social/IUserPresenceSystem.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Quillarc::DataSources {

namespace Auth = Framework::Systems::Authentication;
namespace Inventory = Framework::Systems::Inventory;
namespace ProfileSystem = Framework::Systems::UserProfile;
namespace Tiers = Framework::Systems::Tiers;
using TierType = Framework::Services::Tiers::TierType;

AERORIG_ENUM(TrophyRank, std::int32_t, (generic, 0), (bronze, 1), (silver, 2), (gold, 3));
AERORIG_ENUM(TrophyRarity, std::int32_t, (common, 0), (uncommon, 1), (rare, 2), (epic, 3), (legendary, 4),
             (shiny, 5), (holographic, 6));

// A tier's experience multiplier as the profile shows it: "0.##" of a single-precision value.
std::string FormatMultiplier(float value);
// "dd/MM/yyyy" of a Unix time, in UTC.
std::string FormatDayMonthYear(std::int64_t unixSeconds);

}  // namespace Quillarc::DataSources

namespace Quillarc::Framework::Systems::Authentication {

// One trophy of the signed-in player, made from an inventory item of category "trophy".
struct TrophyData final : public Tessarine::DataBinding::IDataSource {
 public:
  static constexpr std::string_view TrophyCategoryKey = "trophy";
  static constexpr std::string_view TrophyIconKey = "image";
  static constexpr std::string_view TrophyShortNameKey = "short_name";
  static constexpr std::string_view TrophyExtraInfoKey = "extra_info";
  static constexpr std::string_view TrophyRarityKey = "rarity";
  static constexpr std::string_view TrophyRankKey = "rank";

  TrophyData() = default;
  explicit TrophyData(const Systems::Inventory::InventoryItem& item);

  Tessarine::DataBinding::DataValue<std::string> ID;
  Tessarine::DataBinding::DataValue<std::int32_t> Index;
  Tessarine::DataBinding::DataValue<std::string> IconURL;
  Tessarine::DataBinding::DataValue<std::string> FullName;
  Tessarine::DataBinding::DataValue<std::string> Description;
  Tessarine::DataBinding::DataValue<std::string> ShortName;
  Tessarine::DataBinding::DataValue<std::string> ExtraInfo;
  Tessarine::DataBinding::DataValue<std::string> DateEarnedString;  // dd/MM/yyyy, UTC
  Tessarine::DataBinding::DataValue<DataSources::TrophyRank> TrophyVisualRank;
  Tessarine::DataBinding::DataValue<DataSources::TrophyRarity> TrophyVisualRarity;

  // A value name in any letter case, or its number; bronze and common otherwise.
  static DataSources::TrophyRank ConvertStringToRank(std::string_view text);
  static DataSources::TrophyRarity ConvertStringToRarity(std::string_view text);

  static const Tessarine::DataBinding::DataSourceType& StaticType();
  const Tessarine::DataBinding::DataSourceType& GetDataSourceType() const override { return StaticType(); }
};


}  // namespace Quillarc::Framework::Systems::Authentication

namespace Quillarc::DataSources {

class ProfilesDataSource final : public Tessarine::DataBinding::DataSource<ProfilesDataSource>,
                                 public ProfileSystem::IUserProfileSystemListener,
                                 public Auth::IAuthenticationSystemListener,
                                 public Inventory::IInventorySystemListener,
                                 public Auth::IProfilesDataSource {
 public:
  // One account as the screens show it. A profile listens to the tier system from its making
  // to its disposal.
  class Profile final : public Tessarine::DataBinding::IDataSource, public Tiers::ITierSystemListener {
   public:
    Profile();
    ~Profile() override;

    Tessarine::DataBinding::DataValue<std::shared_ptr<const Auth::AccountView>> Account;
    Tessarine::DataBinding::DataValue<std::string> AccountId;
    Tessarine::DataBinding::DataValue<std::string> DisplayName;
    // The display name and the gamer tag's "#" extension.
    Tessarine::DataBinding::DataValue<std::string> GamerTag;
    Tessarine::DataBinding::DataValue<std::string> Email;
    Tessarine::DataBinding::DataValue<bool> IsAccountVerified;
    Tessarine::DataBinding::DataValue<std::shared_ptr<Platform::Sprite>> AvatarSprite;
    Tessarine::DataBinding::DataValue<bool> IsSubscribed;
    Tessarine::DataBinding::DataValue<TierType> Tier;
    Tessarine::DataBinding::DataValue<std::string> XPMultiplier;
    Tessarine::DataBinding::DataValue<Quillarc::AccountAgeBadgeColour> AccountAgeBadgeColour;
    Tessarine::DataBinding::DataValue<std::string> AccountAgeTimeLabel;
    Tessarine::DataBinding::DataValue<std::string> AccountAgeTimeValue;
    Tessarine::DataBinding::DataValue<bool> IsActiveAccount;
    Tessarine::DataBinding::DataValue<bool> IsProfileReady;

    static const Tessarine::DataBinding::DataSourceType& StaticType();
    const Tessarine::DataBinding::DataSourceType& GetDataSourceType() const override { return StaticType(); }

    // The signed-in account.
    void FillFromAccount(std::shared_ptr<const Auth::AccountView> account);
    // Another account stored on the device.
    void FillFromRecord(const Auth::AccountRecord& record);
    void FillFromPublicProfile(const Framework::Services::UserProfile::UserPublicProfile& profile);
    void Reset();
    // Stops listening to the tier system.
    void Dispose();

    void OnStatusChange(Framework::Systems::SystemStatus status) override;
    void OnGetTierInfoComplete(Framework::Services::Tiers::GetTierInfoError error,
                               std::optional<std::string> errorMessage,
                               std::shared_ptr<const Framework::Services::Tiers::TierInfo> tierInfo,
                               std::any context) override;
    void OnTierChanged(std::optional<std::string> oldTierId, TierType oldTierType,
                       std::optional<std::string> newTierId, TierType newTierType) override;

   private:
    void RequestTierInfo();

    // Not kept alive by a profile: the data source outlives the services root.
    std::weak_ptr<Tiers::ITierSystem> _tierSystem;
    bool _isSynced = false;
  };

  // One trophy of the signed-in player; the services root's trophy screens read it too.
  using TrophyData = Framework::Systems::Authentication::TrophyData;

  ProfilesDataSource() = default;
  ~ProfilesDataSource() override;

  // Exactly one element once populated: the signed-in account.
  Tessarine::DataBinding::DataValue<Tessarine::DataBinding::DataArray<Profile>> ActiveProfile;
  // One element per stored account, in the store's order.
  Tessarine::DataBinding::DataValue<Tessarine::DataBinding::DataArray<Profile>> Profiles;
  Tessarine::DataBinding::DataValue<Tessarine::DataBinding::DataArray<TrophyData>> ActiveProfileTrophies;
  Tessarine::DataBinding::DataValue<std::int32_t> ActiveProfileTrophyCount;

  static const Tessarine::DataBinding::DataSourceType& StaticType();
  const Tessarine::DataBinding::DataSourceType& GetDataSourceType() const override { return StaticType(); }

  void PopulateDataSource();
  void RegisterCallbacks();
  void UnregisterCallbacks();
  // The per-frame check of the player's own presence.
  void Update() override;
  int TrophyCount() const override { return ActiveProfileTrophyCount.GetTypedValue(); }
  std::shared_ptr<const TrophyData> Trophy(int index) const override;

  // IUserProfileSystemListener
  void OnGetPublicCompleted(std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult> result,
                            ProfileSystem::UserProfileError error, std::optional<std::string> message,
                            std::any context, ProfileSystem::ProfileDataSource source,
                            std::int64_t freshnessTimestampUtc) override;
  void OnUpdateProfileCompleted(std::shared_ptr<const Framework::Services::UserProfile::UpdateUserProfileResult> result,
                                ProfileSystem::UserProfileError error, std::optional<std::string> message,
                                std::any context) override;
  // IAuthenticationSystemListener
  void OnStateChanged(Auth::AuthenticationState state, std::shared_ptr<const Auth::AccountView> account) override;
  void OnVerifyEmailCodeCompleted(const Auth::AuthenticationResult& result, Auth::AuthVerificationType authType,
                                  Auth::OperationContext context) override;
  void OnDeletionCompleted(const Auth::AuthenticationResult& result, Auth::OperationContext context) override;
  // IInventorySystemListener
  void OnStatusChanged(Framework::Systems::SystemStatus status) override;
  void OnInitialisedForUser() override;
  void OnInventoryUpdated(const std::shared_ptr<const Inventory::InventoryItemMap>& items,
                          const std::vector<Inventory::UpdatedInventoryItemData>& updatedItemData) override;

 private:
  std::shared_ptr<Auth::IAuthenticationSystem> Authentication() const;
  std::shared_ptr<ProfileSystem::IUserProfileSystem> ProfileSystemOrNull() const;
  std::shared_ptr<const Auth::AccountView> ActiveAccount() const;
  Profile* FirstActiveProfile() const;
  void PopulateProfiles();
  void PopulateActiveProfile();
  void PopulateTrophies();
  void ApplyPublicProfiles(const std::vector<Framework::Services::UserProfile::UserPublicProfile>& profiles);
  static void DisposeAll(const Tessarine::DataBinding::DataArray<Profile>& profiles);

  std::optional<std::string> _lastProfileUserId;
  std::chrono::system_clock::time_point _lastProfileUpdateTime = std::chrono::system_clock::time_point::min();
  // The source lives as long as the program, the systems as long as the services root: it
  // keeps none of them alive.
  std::weak_ptr<Framework::Systems::UserPresence::IUserPresenceSystem> _presenceSystem;
  std::weak_ptr<Inventory::IInventorySystem> _inventorySystem;
  std::weak_ptr<Auth::IAuthenticationSystem> _registeredAuthentication;
  std::weak_ptr<ProfileSystem::IUserProfileSystem> _registeredProfiles;
};

}  // namespace Quillarc::DataSources
