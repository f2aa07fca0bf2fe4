/*
 * Keeps small season pass facts in a device storage service, with a cached copy in memory for the
 * getters. A write goes from a setter to the cache, then through SetInt or SetString to storage
 * under the key's enum name and the id from GetStorageId. RefreshValues goes the other way and
 * overwrites the whole cache. It has to run again whenever the account or the current pass
 * changes, because both are part of the id: OnStateChanged does so for the account, and the season
 * pass system does so after it applies a fetched pass.
 */
#include "quillarc/seasonpass/system/SeasonPassStorage.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "quillarc/auth/ICrossAppAccountStorageService.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/storage/StorageServiceExtensions.hpp"

namespace Quillarc::Framework::Systems::SeasonPass {

using Services::Storage::StorageServiceExtensions;

namespace {

// Two keys belong to the account alone; a key added to the enum counts as per pass unless it is
// excluded here too.
bool PerPass(SeasonPassStorage::StorageKey key) {
  using K = SeasonPassStorage::StorageKey;
  return key != K::SeasonPass_HasClaimedFirstTimeFlowReward && key != K::SeasonPass_HasViewedSeasonPass;
}

}  // namespace

SeasonPassStorage::~SeasonPassStorage() {
  // The authentication system was given this object as a listener, so it must be told before the
  // object goes, also when Initialise failed halfway.
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
}

bool SeasonPassStorage::Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) {
  _authenticationSystem = systemRegistry.GetSystemWithInterface<Authentication::IAuthenticationSystem>();
  if (!_authenticationSystem) return false;
  _authenticationSystem->AddListener(this);
  for (const auto& provider : providerRegistry.GetProvidersFor<Services::Storage::IStorageService>(false)) {
    auto storage = provider->GetService<Services::Storage::IStorageService>();
    // Takes the first storage service that is not the cross-app account storage, and skips
    // providers that return none.
    if (!storage || std::dynamic_pointer_cast<Services::Authentication::ICrossAppAccountStorageService>(storage))
      continue;
    _storageService = std::move(storage);
    break;
  }
  if (!_storageService) {
    Log::Error(this, "Initialise: IStorageService is unavailable.");
    return false;
  }
  // The current pass may not be known yet; the per-pass values then stay none until a later
  // refresh.
  RefreshValues();
  return true;
}

// Drops the cached values and leaves the stored records alone, so the next RefreshValues can read
// them back.
void SeasonPassStorage::Shutdown() {
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  _hasClaimedFirstTimeFlowReward.reset();
  _cancelledClaimRewards.reset();
  _hasViewedSeasonPass.reset();
  _lastSeenPremiumOwnedStatus.reset();
  _lastSeenXp.reset();
}

// A value that cannot be read becomes none, which also removes what the previous account or pass
// left in the cache.
void SeasonPassStorage::RefreshValues() {
  _cancelledClaimRewards = GetSlotRewardIds(StorageKey::SeasonPass_CancelledClaimRewards);
  _hasClaimedFirstTimeFlowReward = GetBool(StorageKey::SeasonPass_HasClaimedFirstTimeFlowReward);
  _hasViewedSeasonPass = GetBool(StorageKey::SeasonPass_HasViewedSeasonPass);
  _lastSeenPremiumOwnedStatus = GetBool(StorageKey::SeasonPass_LastSeenPremiumOwnedStatus);
  _lastSeenXp = GetInt(StorageKey::SeasonPass_LastSeenXp);
}

// Writes defaults over the records of the current account and pass; records of other passes are
// not touched. Without an account the cache changes and storage does not.
void SeasonPassStorage::ResetValues() {
  SetCancelledClaimRewards(std::vector<SlotRewardId>());
  SetHasClaimedFirstTimeFlowReward(false);
  SetHasViewedSeasonPass(false);
  SetLastSeenPremiumOwnedStatus(false);
  SetLastSeenXp(0);
}

void SeasonPassStorage::RemoveCancelledClaimRewards(
    const std::vector<std::shared_ptr<SeasonPassSlotRewardV2>>& slotRewards) {
  if (slotRewards.empty() || !_cancelledClaimRewards) return;
  // Tracks whether anything was erased, so that storage is written at most once, after the loop,
  // and not at all when no id matched.
  bool removed = false;
  for (const auto& slot : slotRewards) {
    if (!slot) continue;
    auto at = std::find(_cancelledClaimRewards->begin(), _cancelledClaimRewards->end(), slot->Id());
    if (at == _cancelledClaimRewards->end()) continue;
    _cancelledClaimRewards->erase(at);
    removed = true;
  }
  if (removed) SetSlotRewardIds(StorageKey::SeasonPass_CancelledClaimRewards, *_cancelledClaimRewards);
}

// As in the setters below, none clears just the cache: the stored record stays, and the next
// RefreshValues brings it back. The result of the write is not reported.
void SeasonPassStorage::SetHasClaimedFirstTimeFlowReward(std::optional<bool> value) {
  _hasClaimedFirstTimeFlowReward = value;
  if (value) SetBool(StorageKey::SeasonPass_HasClaimedFirstTimeFlowReward, *value);
}

void SeasonPassStorage::SetHasViewedSeasonPass(std::optional<bool> value) {
  _hasViewedSeasonPass = value;
  if (value) SetBool(StorageKey::SeasonPass_HasViewedSeasonPass, *value);
}

void SeasonPassStorage::SetLastSeenPremiumOwnedStatus(std::optional<bool> value) {
  _lastSeenPremiumOwnedStatus = value;
  if (value) SetBool(StorageKey::SeasonPass_LastSeenPremiumOwnedStatus, *value);
}

void SeasonPassStorage::SetLastSeenXp(std::optional<std::int32_t> value) {
  _lastSeenXp = value;
  if (value) SetInt(StorageKey::SeasonPass_LastSeenXp, *value);
}

void SeasonPassStorage::SetCancelledClaimRewards(std::optional<std::vector<SlotRewardId>> value) {
  _cancelledClaimRewards = std::move(value);
  if (_cancelledClaimRewards) SetSlotRewardIds(StorageKey::SeasonPass_CancelledClaimRewards, *_cancelledClaimRewards);
}

std::optional<std::string> SeasonPassStorage::AccountId() const {
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  if (!account) return std::nullopt;
  return account->Id();
}

// For account "a-b" and pass "c" a per-pass key gives "3:a-b-c", while account "a" with pass "b-c"
// gives "1:a-b-c". An account-wide key gives the plain account id. Changing this format makes
// existing records unreachable.
std::optional<std::string> SeasonPassStorage::GetStorageId(StorageKey key) const {
  std::optional<std::string> account = AccountId();
  if (!account || account->empty()) return std::nullopt;
  if (!PerPass(key)) return account;
  std::optional<std::string> pass = CurrentSeasonPassId();
  if (!pass || pass->empty()) return std::nullopt;
  // Account ids hold dashes themselves: the account's length keeps "a-b" + "c" apart from "a" + "b-c".
  return std::to_string(account->size()) + ":" + *account + "-" + *pass;
}

std::optional<bool> SeasonPassStorage::GetBool(StorageKey key) const {
  std::optional<std::int32_t> value = GetInt(key);
  if (!value) return std::nullopt;
  // Flags are stored as integers: 1 reads as true, any other number as false.
  return *value == 1;
}

bool SeasonPassStorage::SetBool(StorageKey key, bool value) { return SetInt(key, value ? 1 : 0); }

// None can mean no account, no pass for a per-pass key, no storage service or a failed read;
// callers cannot tell these apart.
std::optional<std::int32_t> SeasonPassStorage::GetInt(StorageKey key) const {
  std::optional<std::string> id = GetStorageId(key);
  if (!id || !_storageService) return std::nullopt;
  auto result = StorageServiceExtensions::TryGetInt32(*_storageService, Platform::EnumName(key), *id);
  if (!result.IsSuccess()) return std::nullopt;
  return result.Value();
}

bool SeasonPassStorage::SetInt(StorageKey key, std::int32_t value) {
  std::optional<std::string> id = GetStorageId(key);
  if (!id || !_storageService) return false;
  return StorageServiceExtensions::PutInt32(*_storageService, Platform::EnumName(key), *id, value).IsSuccess();
}

std::optional<std::string> SeasonPassStorage::GetString(StorageKey key) const {
  std::optional<std::string> id = GetStorageId(key);
  if (!id || !_storageService) return std::nullopt;
  auto result = StorageServiceExtensions::TryGetString(*_storageService, Platform::EnumName(key), *id);
  if (!result.IsSuccess()) return std::nullopt;
  return result.Value();
}

bool SeasonPassStorage::SetString(StorageKey key, const std::string& value) {
  std::optional<std::string> id = GetStorageId(key);
  if (!id || !_storageService) return false;
  return StorageServiceExtensions::PutString(*_storageService, Platform::EnumName(key), *id, value).IsSuccess();
}

std::optional<std::vector<SeasonPassStorage::SlotRewardId>> SeasonPassStorage::GetSlotRewardIds(StorageKey key) const {
  std::optional<std::string> text = GetString(key);
  if (!text) return std::nullopt;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value and
  // is handled below.
  const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) {
    // Left as it is on the device: a later version may read it, and nothing here overwrites it
    // until a claim writes a new list.
    Log::Error(this, "The stored {0} is not a list of reward ids; it is kept and not read.", Platform::EnumName(key));
    return std::nullopt;
  }
  std::optional<std::vector<SlotRewardId>> ids;
  for (const auto& entry : parsed) {
    SlotRewardId id;
    if (!entry.is_string() || !SlotRewardId::TryParse(entry.get<std::string>(), id)) continue;
    // The list is created at the first readable entry. A stored "[]", or a list with no readable
    // entry, therefore reads as none and not as an empty list.
    if (!ids) ids.emplace();
    ids->push_back(std::move(id));
  }
  return ids;
}

bool SeasonPassStorage::SetSlotRewardIds(StorageKey key, const std::vector<SlotRewardId>& ids) {
  nlohmann::json list = nlohmann::json::array();
  for (const SlotRewardId& id : ids) list.push_back(id.ToString());
  return SetString(key, list.dump());
}

void SeasonPassStorage::OnStateChanged(Authentication::AuthenticationState,
                                       std::shared_ptr<const Authentication::AccountView>) {
  // The arguments are not needed: the ids are built from the account that is active now. After a
  // sign-out there is none, so all cached values become none.
  RefreshValues();
}

}  // namespace Quillarc::Framework::Systems::SeasonPass
