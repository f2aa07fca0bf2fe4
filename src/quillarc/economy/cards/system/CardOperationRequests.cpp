/*
 * Looks instance ids up in the inventory and builds the queue records from what it finds. Each
 * constructor first moves its arguments into the members, then looks the item up by the stored id.
 * A lookup that finds nothing leaves the optional fields empty and the record is still made, so an
 * action can be queued and reported without them.
 */
#include "quillarc/economy/cards/system/CardOperationRequests.hpp"

#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::Framework::Services::Cards {

std::shared_ptr<const Systems::Inventory::InventoryItem> CardOperationUtils::GetInventoryItem(
    const std::string& instanceId) {
  if (instanceId.empty()) return nullptr;
  auto inventory = QuillarcSdk::FindSystem<Systems::Inventory::IInventorySystem>();
  return inventory ? inventory->GetOwnedInventoryItemInstance(instanceId) : nullptr;
}

void CardOperationUtils::GetCardDetails(const std::string& cardInstanceId, std::optional<std::string>& id,
                                        std::optional<std::string>& rarity) {
  // Cleared first, so a caller's old values cannot survive a failed lookup.
  id.reset();
  rarity.reset();
  auto item = GetInventoryItem(cardInstanceId);
  if (!item) return;
  id = item->Id;
  // An item without the rarity property still gives its id; only the rarity stays empty.
  // EmitPackOpened relies on this to tell cards from other grants.
  if (auto found = item->StringProperties.find(RarityKey); found != item->StringProperties.end()) rarity = found->second;
}

PackOperationRequest::PackOperationRequest(std::string packInstanceId,
                                           std::shared_ptr<CardSystemOperationCancellable> operation)
    : _packInstanceId(std::move(packInstanceId)), _operation(std::move(operation)) {
  // The lookup reads the member, because the parameter has already been moved from.
  if (auto pack = CardOperationUtils::GetInventoryItem(_packInstanceId)) _packId = pack->Id;
}

CardOperationRequest::CardOperationRequest(std::string cardInstanceId,
                                           std::shared_ptr<CardSystemOperationCancellable> operation)
    : _cardInstanceId(std::move(cardInstanceId)), _operation(std::move(operation)) {
  CardOperationUtils::GetCardDetails(_cardInstanceId, _cardId, _cardRarity);
}

CardUpgradeOperationRequest::CardUpgradeOperationRequest(std::string cardInstanceId, std::string toRarity,
                                                         std::vector<std::string> additionCopiesInstanceIds,
                                                         std::shared_ptr<CardSystemOperationCancellable> operation)
    : _cardInstanceId(std::move(cardInstanceId)),
      _toRarity(std::move(toRarity)),
      _additionalCopiesInstanceIds(std::move(additionCopiesInstanceIds)),
      _operation(std::move(operation)) {
  // This is the rarity before the upgrade. ProcessUpgradeQueue later pairs it with _toRarity to
  // find the cost, so it has to be read now and not when the outcome arrives.
  CardOperationUtils::GetCardDetails(_cardInstanceId, _cardId, _fromRarity);
}

}  // namespace Quillarc::Framework::Services::Cards
