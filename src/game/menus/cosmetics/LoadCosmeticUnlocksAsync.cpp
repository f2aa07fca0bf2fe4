/*
 * Walks the four definition lists, sets each item's unlocked flag from the inventory and shows the
 * player what is newly owned. A flag stored per user and item tells new items from those seen by
 * an earlier pass. New items gather in m_unshown, together with those carried over from a replaced
 * pass, and after a delay PresentAsync shows them in the hub. The result is returned only after
 * that, while the flags are already set during the walk.
 */
#include "game/menus/cosmetics/LoadCosmeticUnlocksAsync.hpp"

#include <algorithm>
#include <utility>

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/popups/RewardPopup.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

using Quillarc::Framework::Task;
using Quillarc::Framework::Systems::Inventory::IInventorySystem;

namespace {

LoadCosmeticUnlocksAsync::ResultPtr Failure(LoadCosmeticUnlocksError error, std::string message) {
  return std::make_shared<const LoadCosmeticUnlocksAsync::ResultType>(error, std::move(message));
}

// Completes when the main context runs the posted callback. With no current context it completes
// at once, as nothing would ever run the callback.
Task<void> NextFrame() {
  Quillarc::Framework::TaskCompletionSource<void> frame;
  if (Platform::SynchronizationContext* main = Platform::SynchronizationContext::Current())
    main->Post([frame]() mutable { frame.TrySetResult(); });
  else
    frame.TrySetResult();
  co_await frame.Task();
}

// The key is built from the kind's prefix, the user and the value's name, so two players on one
// device have separate flags. Renaming an enumeration value makes its items look new again.
template <typename TItem>
void Walk(const std::vector<std::shared_ptr<TItem>>& items, const std::string& prefix, const std::string& userId,
          const std::function<bool(UnlockItemBase&, const std::string&)>& update,
          std::vector<std::shared_ptr<UnlockItemBase>>& unlocked) {
  for (const auto& item : items) {
    if (!item) continue;
    if (update(*item, LoadCosmeticUnlocksAsync::FlagKey(prefix, userId, Platform::EnumName(item->type))))
      unlocked.push_back(item);
  }
}

}  // namespace

// Returns true only when the item is owned and its stored flag was 0 or missing. A first pass over
// an owned item reads 0, writes 1 and returns true; the next reads 1 and returns false. Losing the
// item writes 0, so getting it back counts as new.
bool LoadCosmeticUnlocksAsync::UpdateItem(UnlockItemBase& item, const std::string& key) const {
  // Items without a requirement are free for everyone: they are never announced and need no stored
  // flag.
  if (item.unlockRequirement == UnlockItemBase::UnlockRequirement::None) {
    item.unlocked = true;
    return false;
  }
  const auto inventory = Quillarc::QuillarcSdk::FindSystem<IInventorySystem>();
  // Without an inventory system nothing is owned, and every item with a requirement becomes
  // locked.
  const bool owned = inventory && inventory->GetOwnedInventoryItem(item.tessarineItemID) != nullptr;
  item.unlocked = owned;
  if (owned) Platform::Console::Log("[Inventory] Item owned: " + item.name);
  const int before = Platform::Preferences::GetInt(key, 0);
  Platform::Preferences::SetInt(key, owned ? 1 : 0);
  return owned && before == 0;
}

Task<LoadCosmeticUnlocksAsync::ResultPtr> LoadCosmeticUnlocksAsync::ExecuteAsync() {
  auto* profiles = GameManager::Get<Managers::ProfileManager>();
  const Managers::ProfileManager::UserPublicProfile* profile = nullptr;
  if (!profiles || !profiles->TryGetProfile(profile) || !profile)
    co_return Failure(LoadCosmeticUnlocksError::Error, "User Profile not found");
  // Copied, because the profile pointer belongs to the profile manager and the id is needed
  // through all four walks.
  const std::string userId = profile->UserId();

  std::vector<std::shared_ptr<UnlockItemBase>> found;
  const auto update = [this](UnlockItemBase& item, const std::string& key) { return UpdateItem(item, key); };
  Walk(m_config.ShipDefinitions, m_config.SHIP_KEY, userId, update, found);
  Walk(m_config.TrailDefinitions, m_config.TRAIL_KEY, userId, update, found);
  Walk(m_config.CharacterDefinitions, m_config.CHARACTER_KEY, userId, update, found);
  Walk(m_config.EmoteDefinitions, m_config.EMOTE_KEY, userId, update, found);
  m_unshown.clear();
  // Carried items already have their stored flag set, so this walk does not find them again;
  // without the carry they would never be shown. Those no longer owned are dropped. With A and B
  // carried, B now locked and C found, m_unshown becomes A and C.
  for (const auto& item : m_carried)
    if (item && item->unlocked) m_unshown.push_back(item);
  for (const auto& item : found)
    if (std::find(m_unshown.begin(), m_unshown.end(), item) == m_unshown.end()) m_unshown.push_back(item);
  m_carried.clear();
  if (m_unshown.empty()) co_return std::make_shared<const ResultType>();

  co_await Task<void>::Delay(kPresentDelayMilliseconds, CancellationToken());
  // Past the wait the pass shows what it found itself, even if a newer pass starts meanwhile.
  co_await PresentAsync(std::exchange(m_unshown, {}));
  co_return std::make_shared<const ResultType>();
}

// Looks at the state once a frame until it can decide. The hub shows the popup; the garage, the
// unlock screen, a waiting forge unlock or a missing state manager ends the pass without one. In
// other states it keeps waiting. Managers are fetched anew each turn, since they may change while
// it is suspended.
Task<void> LoadCosmeticUnlocksAsync::PresentAsync(std::vector<std::shared_ptr<UnlockItemBase>> unlocked) {
  for (;;) {
    Managers::StateManager* states = GameManager::StateManager();
    const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
    if (states && states->IsInState(EMenusState::Hub)) {
      std::vector<UI::RewardElementConfiguration> rewards;
      for (const auto& item : unlocked) {
        // Items beyond kMaxRewardsShown stay unlocked but are left out of the popup.
        if (rewards.size() == kMaxRewardsShown) break;
        rewards.push_back({item->render, 1, item->rarity});
      }
      if (auto* ui = GameManager::Get<Managers::IUIManager>()) {
        // The popup is filled before it is shown, so it opens with its rewards in place.
        if (auto* manager = dynamic_cast<Managers::UIManager*>(ui))
          if (auto* popup = manager->GetPopup<UI::RewardPopup>(Managers::UIPopups::RewardPopup))
            popup->Configure(nullptr, rewards);
        ui->ShowPopup(Managers::UIPopups::RewardPopup);
      }
      co_return;
    }
    if (!states || states->IsInState(EMenusState::Garage) || states->IsInState(EMenusState::Unlock) ||
        (cosmetics && cosmetics->PeekForgeUnlock()))
      co_return;
    co_await NextFrame();
  }
}

// Rethrows to sort the exception by its type: a cancellation becomes Cancelled, which the handler
// logs as such, and everything else is logged here and becomes Error.
LoadCosmeticUnlocksAsync::ResultPtr LoadCosmeticUnlocksAsync::CreateResultOnException(std::exception_ptr exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const Quillarc::Framework::OperationCanceledException&) {
    return Failure(LoadCosmeticUnlocksError::Cancelled, "Operation cancelled by SDK");
  } catch (...) {
    std::string message = Quillarc::Framework::ExceptionMessage(std::current_exception());
    Quillarc::Framework::Log::Error("LoadCosmeticUnlocksAsync", "[Inventory] Refresh failed due to exception: " + message);
    return Failure(LoadCosmeticUnlocksError::Error, std::move(message));
  }
}

}  // namespace SKV
