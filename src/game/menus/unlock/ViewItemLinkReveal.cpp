/*
 * Takes a link event from the message manager, waits behind the loading notice and then queues the
 * item and goes to the unlock state. Update subscribes as soon as a message manager exists. The
 * wait's condition only decides when to stop; WaitEnded checks account, queue and state afresh, as
 * all of them can change meanwhile.
 */
#include "game/menus/unlock/ViewItemLinkReveal.hpp"

#include "game/core/managers/IFirstTimeFlowPopup.hpp"
#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace SKV {

using Status = Managers::LoadingStatus;
using Managers::IUIManager;
using Term = LocalizationLookUp::Term;

namespace {

// Empty when there is no profile manager, which the callers treat like a profile not yet loaded.
std::string SignedInUser() {
  const auto* profiles = GameManager::Get<Managers::ProfileManager>();
  return profiles ? profiles->UserId() : std::string();
}

std::string Text(Term term) {
  const auto* texts = GameManager::Get<Managers::ILocalizationManager>();
  return texts ? texts->GetLocalizedTerm(term) : std::string();
}

}  // namespace

// The message manager may come up after the interface's canvas.
void ViewItemLinkReveal::Update() {
  // Once subscribed, this returns at once each frame. If the manager goes away, the reference
  // reads null and the next one found is subscribed to.
  if (m_messages.Get()) return;
  m_messages = GameManager::Get<Managers::IMessageManager>();
  if (Managers::IMessageManager* messages = m_messages.Get()) messages->AddListener(this);
}

void ViewItemLinkReveal::OnDestroy() {
  if (Managers::IMessageManager* messages = m_messages.Get()) messages->RemoveListener(this);
  m_messages = nullptr;
}

void ViewItemLinkReveal::OnViewItemDeepLinkEvent(const std::string& itemId, const std::string& accountId) {
  auto* ui = GameManager::Get<IUIManager>();
  if (!ui) return;
  if (Managers::IFirstTimeFlowPopup* popup = ui->FirstTimeFlowPopup()) popup->Hide();
  if (Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance(); screens && screens->IsAnyScreenActive())
    screens->PopAllScreens();
  // The link's parameters arrive decoded; decoding again would turn an id holding an
  // escaped "%" into another item's.
  ui->SetLoadingActive(
      Text(Term::Skvgame_Garage_MSG_LOADING_INVENTORY), kInventoryWait,
      [itemId, accountId] {
        // The managers are looked up on each check and not captured, as they may come up or go
        // during the wait.
        const auto* cosmetics = GameManager::Get<CosmeticManager>();
        const auto item = cosmetics && cosmetics->HasRetrievedInventory() ? cosmetics->GetItemWithTessarineID(itemId) : nullptr;
        const std::string signedIn = SignedInUser();
        if (signedIn == accountId && item && item->ItemIsUnlocked()) return Status::Success;
        // With "A" signed in, a link for "B" fails at once. No user yet, or "A" without the item,
        // keeps the wait running until its time is up.
        return !signedIn.empty() && signedIn != accountId ? Status::Fail : Status::Running;
      },
      [this, itemId, accountId](Status) { WaitEnded(itemId, accountId); });
}

// The wait's status is not passed on: for the right account, a wait that ran out goes the same way
// as one that succeeded.
void ViewItemLinkReveal::WaitEnded(const std::string& itemId, const std::string& accountId) {
  auto* ui = GameManager::Get<IUIManager>();
  const std::string signedIn = SignedInUser();
  // Still no profile at the end: whose link it is was never known, so nothing is said.
  if (signedIn.empty()) return;
  if (signedIn != accountId) {
    if (ui) ui->ConfigureAndShowConfirmationDialogue(Text(Term::Skvgame_Garage_MSG_UNLOCK_WRONGACCOUNT), nullptr, nullptr, true);
    return;
  }
  auto* cosmetics = GameManager::Get<CosmeticManager>();
  Managers::StateManager* states = GameManager::StateManager();
  // An item already queued stops here, so opening the same link twice neither queues it again nor
  // starts a second transition.
  if (!cosmetics || !states || cosmetics->IsItemInForgeUnlockQueue(itemId)) return;
  // Checked before queueing, so a player who has moved elsewhere during the wait gets no item left
  // in the queue.
  if (!states->IsInState(EMenusState::Hub) && !states->IsInState(EMenusState::Garage)) return;
  // Queued before the transition, so the item is already there when the unlock state begins.
  cosmetics->AddItemToForgeUnlockQueue(itemId);
  states->TransitionState(EMenusState::Unlock);
}

}  // namespace SKV
