/*
 * Carries a season pass reward through a chain of asynchronous answers to a pack opening. Update
 * links to the claimable reward; a matching OnRewardsClaimed then picks the pack, which is opened
 * at once if owned, or after an inventory refresh. The card system's answer leads to
 * FTF_GetUnlockItems, which gathers the new cards and starts the unlock sequence. Two member
 * events hold the step that waits for an inventory update or a pack answer, and are cleared before
 * a new step is added. Separately, Show and Hide set a flag toward which Update eases the panel.
 */
#include "game/cards/ftf/FirstTimeFlowPopup.hpp"

#include <algorithm>

#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace CardCollection {

namespace {

void Say(const std::string& line) { Platform::Console::Log("[FTF] " + line); }

// The result points into the item's own map, so it must not outlive the item; null means the key
// is absent.
const std::string* Property(const InventoryItem& item, const char* key) {
  auto found = item.StringProperties.find(key);
  return found == item.StringProperties.end() ? nullptr : &found->second;
}

bool Grants(const SeasonPassSlotRewardV2& reward, const std::string& itemId) {
  return reward.Items &&
         std::any_of(reward.Items->begin(), reward.Items->end(), [&](const auto& item) { return item.ID == itemId; });
}

// The payload lists claimed levels by rail: level 1 matches a list of {1, 2} but not {2, 3}, and a
// rail absent from the payload matches nothing.
bool Holds(const Quillarc::Framework::Systems::SeasonPass::ClaimRewardsPayload& payload,
           const SeasonPassSlotRewardV2::SlotRewardId& slot) {
  const std::vector<std::int32_t>* levels = payload.ClaimRewards.Get(slot.RailId);
  return levels && std::find(levels->begin(), levels->end(), slot.Level) != levels->end();
}

}  // namespace

void FirstTimeFlowPopup::Link(const Parts& parts) {
  _backButton = parts.backButton;
  _profileButton = parts.profileButton;
  _profileButtonCanvasGroup = parts.profileButtonCanvasGroup;
  _backingCanvasGroup = parts.backingCanvasGroup;
  _ftfProfileButtonRectTransform = parts.ftfProfileButtonRectTransform;
  _panelContainer = parts.panelContainer;
  _panelRectTransform = parts.panelObject ? &Platform::UI::RectTransform::Of(*parts.panelObject) : nullptr;
  _loadingContainer = parts.loadingContainer;
  _unlockContainer = parts.unlockContainer;
  _unlockUI = parts.unlockUI;
}

void FirstTimeFlowPopup::ShowLoading(bool shown) {
  _loadingShown = shown;
  if (_loadingContainer) _loadingContainer->SetActive(shown);
}

void FirstTimeFlowPopup::Awake() {
  // The eased value and the panel's real position start at the same offset, so the first Update
  // does not make the panel jump.
  _panelY = -HideOffset;
  for (Platform::GameObject* container : {_panelContainer, _unlockContainer, _loadingContainer})
    if (container) container->SetActive(false);
  if (Platform::UI::RectTransform* panel = _panelRectTransform.Get()) panel->SetAnchoredPosition({0.0f, -HideOffset});
  if (Platform::UI::Button* back = _backButton.Get()) back->onClick().Add([this] { Hide(); });
  if (Platform::UI::Button* profile = _profileButton.Get()) profile->onClick().Add([this] { ProfilePressed(); });
  const CardServices& services = Cards::Instance().Services();
  if (auto inventory = services.Inventory()) {
    inventory->AddListener(this);
    _inventorySystem = inventory;
  }
  if (auto seasonPass = services.SeasonPass()) {
    seasonPass->AddListener(this);
    _seasonPassSystem = seasonPass;
  }
  if (auto cards = services.Cards()) {
    cards->AddListener(this);
    _cardSystem = cards;
  }
}

void FirstTimeFlowPopup::SetUnlockContainer(Platform::GameObject* container, CardsUI_UnlockUI* unlockUI) {
  _unlockContainer = container;
  _unlockUI = unlockUI;
  // InSequence reads this container's active state, so it has to stay off until
  // StartUnlockSequence turns it on.
  if (_unlockContainer) _unlockContainer->SetActive(false);
}

void FirstTimeFlowPopup::Show(Platform::Transform* anchor) {
  if (_panelContainer) _panelContainer->SetActive(true);
  _visible = true;
  if (Platform::GameObject* qlarc = _qlProfile.Get()) qlarc->SetActive(false);
  _qlarcAnchorRectTransform = anchor;
}

void FirstTimeFlowPopup::Hide() {
  if (_panelContainer) _panelContainer->SetActive(false);
  _visible = false;
  if (Platform::GameObject* qlarc = _qlProfile.Get()) qlarc->SetActive(true);
}

bool FirstTimeFlowPopup::InSequence() const { return _unlockContainer && _unlockContainer->activeSelf(); }

void FirstTimeFlowPopup::Update() {
  const float fraction = Platform::Mathf::Clamp01(Platform::Time::unscaledDeltaTime() * LerpSpeed);
  // Each frame covers a fraction of the remaining distance: with frames of 0.016 s the fraction is
  // 0.16, and a panel being shown goes from -1000 to -840 to -705.6.
  _panelY += ((_visible ? 0.0f : -HideOffset) - _panelY) * fraction;
  _buttonAlpha += ((_visible ? 1.0f : 0.0f) - _buttonAlpha) * fraction;
  if (Platform::UI::RectTransform* panel = _panelRectTransform.Get()) {
    const Platform::Vector2 at = panel->anchoredPosition();
    panel->SetAnchoredPosition({at.x, _panelY});
  }
  if (Platform::UI::CanvasGroup* button = _profileButtonCanvasGroup.Get()) button->SetAlpha(_buttonAlpha);
  if (Platform::UI::CanvasGroup* backing = _backingCanvasGroup.Get()) {
    // Input follows the flag at once, while the alpha is still fading.
    backing->SetInteractable(_visible);
    backing->SetAlpha(_buttonAlpha);
  }
  // Copied every frame so the button keeps up with a moving anchor; without a linked button the
  // popup's own transform follows instead.
  if (const Platform::Transform* anchor = _qlarcAnchorRectTransform.Get()) {
    if (Platform::UI::RectTransform* button = _ftfProfileButtonRectTransform.Get())
      button->transform().SetPosition(anchor->position());
    else
      transform().SetPosition(anchor->position());
  }
  // Systems that were not there when the popup was made are listened to once they are.
  const CardServices& services = Cards::Instance().Services();
  // expired() holds both for a system not yet found and for one since destroyed, so a replacement
  // gets the listener too.
  if (_seasonPassSystem.expired())
    if (auto seasonPass = services.SeasonPass()) {
      seasonPass->AddListener(this);
      _seasonPassSystem = seasonPass;
    }
  if (_inventorySystem.expired())
    if (auto inventory = services.Inventory()) {
      inventory->AddListener(this);
      _inventorySystem = inventory;
    }
  if (_cardSystem.expired())
    if (auto cards = services.Cards()) {
      cards->AddListener(this);
      _cardSystem = cards;
    }
  // The flag is not reset, so one popup links to the season pass at most once.
  if (!_connectedFTF && Cards::IsAvailable() && Cards::Instance().IsFirstTimeFlowRewardReadyToClaim()) {
    _connectedFTF = true;
    ConnectFTFCallback();
  }
}

void FirstTimeFlowPopup::ConnectFTFCallback() {
  auto seasonPass = Cards::Instance().Services().SeasonPass();
  if (!seasonPass) return;
  auto reward = seasonPass->ClaimableFirstTimeFlowReward();
  if (!reward) return;
  seasonPass->SkipRewardDisplayForReward(reward->Id());
  // Kept for two later checks: OnRewardsClaimed compares its slot with the claim, and the pack
  // search asks whether it grants the item.
  _linkedReward = reward;
  Say("Linked to season pass");
  _linkedToSeasonPass = true;
}

void FirstTimeFlowPopup::ProfilePressed() {
  // Snaps the panel to its hidden place rather than easing it there; the button and backing still
  // fade through Update.
  _panelY = -HideOffset;
  if (Platform::UI::RectTransform* panel = _panelRectTransform.Get()) panel->SetAnchoredPosition({0.0f, -HideOffset});
  Hide();
  if (!Cards::IsAvailable() || !Cards::Instance().IsFirstTimeFlowRewardReadyToClaim()) return;
  Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  if (!screens) return;
  auto auth = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::Authentication::IAuthenticationSystem>();
  // A player with no active account is sent to choose one first.
  screens->ChangeScreen(auth && auth->CurrentActiveAccount() ? Quillarc::ScreenType::SeasonPassScreen
                                                              : Quillarc::ScreenType::AccountSelectionScreen);
}

void FirstTimeFlowPopup::OnRewardsClaimed(bool success, const Quillarc::Framework::Systems::SeasonPass::ClaimRewardsPayload& payload,
                                          bool, const ClaimedRewardPtr& response) {
  // The link is tested before its slot is read. A claim covering several slots passes as long as
  // the linked one is among them.
  if (!success || !_linkedToSeasonPass || !_linkedReward || !Holds(payload, _linkedReward->Id())) return;
  Say("Claimed reward");
  OnSeasonPassRewardClaimed(response);
}

void FirstTimeFlowPopup::OnSeasonPassRewardClaimed(const ClaimedRewardPtr& response) {
  // The link is used up before anything else, so a repeated answer for the same slot is ignored.
  // _linkedReward stays set because the search below still reads it.
  _linkedToSeasonPass = false;
  Say("Reward claimed");
  auto inventory = Cards::Instance().Services().Inventory();
  if (!inventory) {
    Say("Inventory is null");
    return;
  }
  const auto* definitions = inventory->GetItemDefinitions();
  ItemPtr pack;
  if (response && response->RewardedItemIds() && definitions)
    for (const auto& [itemId, count] : *response->RewardedItemIds()) {
      // Takes the first item that is both a card pack and granted by the linked reward. If the
      // answer lists a currency, another slot's pack and the linked pack, the first two are passed
      // over.
      auto definition = definitions->find(itemId);
      if (definition == definitions->end() || !definition->second || definition->second->Category != Cards::Category_CardPack)
        continue;
      if (!Grants(*_linkedReward, itemId)) continue;
      pack = definition->second;
      break;
    }
  if (!pack) {
    Say("Not a card pack");
    return;
  }
  // Starts fetching the pack's art early; FTF_GetUnlockItems lowers the reference count of the
  // same two textures when the cards are found.
  if (auto* textures = Quillarc::TextureManager::Instance())
    for (const char* key : {Cards::StringProperty_Pack_Texture, Cards::StringProperty_Pack_Mask})
      if (const std::string* url = Property(*pack, key))
        textures->BackgroundDownloadTexture(*url, Quillarc::DownloadPriority::Medium, false, false);
  ShowLoading(true);
  // The claim may have reached the inventory already, in which case no update needs waiting for.
  // The match is by item id, as the reward names an item and not an instance.
  for (const auto& [instanceId, item] : inventory->InventoryItems())
    if (item && item->Id == pack->Id) {
      Say("Pack in inventory");
      FTF_OpenPack(item);
      return;
    }
  Say("Await inventory update");
  InventoryUpdatedEvent.Clear();
  const std::string packId = pack->Id;
  // An update without the pack hides the loading view but leaves this handler in place, so a later
  // update can still deliver the pack. The id is captured by value because the handler outlives
  // this call.
  InventoryUpdatedEvent.Add([this, packId](const auto&, const auto& updated) {
    for (const auto& change : updated)
      if (change.UpdatedItem && change.UpdatedItem->Id == packId) {
        Say("Card pack was added");
        FTF_OpenPack(change.UpdatedItem);
        InventoryUpdatedEvent.Clear();
        return;
      }
    Say("Card pack is null");
    ShowLoading(false);
  });
  // Requested only after the handler is in place, so the resulting update cannot arrive unheard.
  inventory->RefreshAsync();
}

void FirstTimeFlowPopup::OnInventoryUpdated(
    const std::shared_ptr<const Quillarc::Framework::Systems::Inventory::InventoryItemMap>& items,
    const std::vector<Quillarc::Framework::Systems::Inventory::UpdatedInventoryItemData>& updated) {
  // Passes each inventory update to whichever step is waiting; with none, it has no effect.
  InventoryUpdatedEvent.Invoke(items, updated);
}

void FirstTimeFlowPopup::FTF_OpenPack(const ItemPtr& cardPack) {
  if (!Cards::Instance().Services().Inventory() || !cardPack) return;
  OnOpenPackCompleteEvent.Clear();
  OnOpenPackCompleteEvent.Add([this, cardPack](bool success, const ClaimedRewardPtr& response) {
    Say(std::string("Was Opened: ") + (success ? "True" : "False"));
    OnOpenPackCompleteEvent.Clear();
    if (!success) {
      ShowLoading(false);
      return;
    }
    if (FTF_GetUnlockItems(cardPack, response)) return;
    // The opened pack's cards reach the inventory with its next refresh: the sequence waits
    // for it, once, rather than leave the player's free pack opened and never shown.
    auto inventory = Cards::Instance().Services().Inventory();
    // With no instances listed, a refresh could not turn up any cards, so the flow ends here with
    // the loading view already hidden.
    if (!inventory || !response || !response->RewardedItemInstanceIds() || response->RewardedItemInstanceIds()->empty()) return;
    // FTF_GetUnlockItems has just hidden the loading view, so it is shown again for the wait.
    ShowLoading(true);
    InventoryUpdatedEvent.Clear();
    InventoryUpdatedEvent.Add([this, cardPack, response](const auto&, const auto&) {
      InventoryUpdatedEvent.Clear();
      FTF_GetUnlockItems(cardPack, response);
    });
    inventory->RefreshAsync();
  });
  Say("Open pack");
  // Recorded before the request, so that even an answer arriving during the call is recognised by
  // OnOpenPackComplete.
  _openingPackInstance = cardPack->InstanceId;
  if (auto cards = Cards::Instance().Services().Cards()) cards->OpenCardPackAsync(cardPack->InstanceId);
}

// Only the answer for this flow's own pack.
void FirstTimeFlowPopup::OnOpenPackComplete(bool success, const std::string& packInstanceId, ClaimedRewardPtr response) {
  if (_openingPackInstance.empty() || packInstanceId != _openingPackInstance) return;
  // Cleared before the event is raised, so a second answer for the same pack is dropped.
  _openingPackInstance.clear();
  OnOpenPackCompleteEvent.Invoke(success, response);
}

// Turns the answer's instance ids into owned cards and starts the sequence with those found,
// returning false only when there are none. If five instances are listed and three are owned
// cards, three are shown; if none are, the log reads "0 found out of 5".
bool FirstTimeFlowPopup::FTF_GetUnlockItems(const ItemPtr& cardPack, const ClaimedRewardPtr& response) {
  auto inventory = Cards::Instance().Services().Inventory();
  std::vector<ItemPtr> rewards;
  std::size_t entries = 0;
  if (inventory && response && response->RewardedItemInstanceIds())
    for (const auto& [instanceId, itemId] : *response->RewardedItemInstanceIds()) {
      ++entries;
      Say("Got item: " + instanceId + "," + itemId);
      ItemPtr item = inventory->GetOwnedInventoryItemInstance(instanceId);
      if (!item || item->Category != Cards::Category_Card) continue;
      Say("Found item instance: " + item->Name);
      rewards.push_back(item);
    }
  // Hidden on both outcomes; a caller that goes on waiting has to show it again.
  ShowLoading(false);
  if (rewards.empty()) {
    Say("Missing items. 0 found out of " + std::to_string(entries));
    return false;
  }
  if (auto* textures = Quillarc::TextureManager::Instance())
    for (const char* key : {Cards::StringProperty_Pack_Texture, Cards::StringProperty_Pack_Mask})
      if (const std::string* url = Property(*cardPack, key)) textures->DecrementReferenceCount(*url);
  // The count is logged before the move below gives the list away.
  Say("Found " + std::to_string(rewards.size()) + " items in inventory");
  StartUnlockSequence(cardPack, std::move(rewards));
  return true;
}

void FirstTimeFlowPopup::StartUnlockSequence(const ItemPtr& cardPack, std::vector<ItemPtr> rewards) {
  // These are shared slots, filled before the container is activated so that the opening starts
  // with its cards and pack in place. FTF_EndScreen reads IsInSDK to tell this flow's opening from
  // others.
  CardsUI_UnlockAnimation::Results() = std::move(rewards);
  CardsUI_UnlockUI::CardPack() = cardPack;
  CardsUI_UnlockUI::IsInSDK() = true;
  // Drops the handler of an earlier sequence, so one leave press is not handled twice.
  if (_leaveSubscribed) CardsUI_UnlockAnimation::OnLeaveButtonPressed().Remove(_leaveSubscription);
  _leaveSubscription = CardsUI_UnlockAnimation::OnLeaveButtonPressed().Add([this](bool collection) { UnlockPackFinished(collection); });
  _leaveSubscribed = true;
  if (_unlockContainer) _unlockContainer->SetActive(true);
}

// Closes the container whatever the flag says; FTF_EndScreen answers the same leave event on its
// own.
void FirstTimeFlowPopup::UnlockPackFinished(bool) {
  if (_unlockContainer) _unlockContainer->SetActive(false);
}

// Only the leave subscription ends here. The system listeners stay until OnDestroy, so answers
// still arrive while the popup is disabled.
void FirstTimeFlowPopup::OnDisable() {
  if (_leaveSubscribed) CardsUI_UnlockAnimation::OnLeaveButtonPressed().Remove(_leaveSubscription);
  _leaveSubscribed = false;
}

void FirstTimeFlowPopup::OnDestroy() {
  // A system that has already gone locks to null and needs no removal.
  if (auto inventory = _inventorySystem.lock()) inventory->RemoveListener(this);
  if (auto seasonPass = _seasonPassSystem.lock()) seasonPass->RemoveListener(this);
  if (auto cards = _cardSystem.lock()) cards->RemoveListener(this);
}

}  // namespace CardCollection
