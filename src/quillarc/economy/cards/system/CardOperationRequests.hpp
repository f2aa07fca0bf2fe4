#pragma once
// The records the card system queues around each card action. The card's id and rarity (or
// the pack's id) are looked up in the inventory when the record is made, so the outcome can
// still name a card that the action consumed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/economy/cards/ICardService.hpp"
#include "quillarc/economy/inventory/InventoryItem.hpp"

namespace Quillarc::Framework::Services::Cards {

class CardOperationUtils {
 public:
  static constexpr const char* RarityKey = "rarity";

  // The owned instance, through the services root's inventory system; null for no id, no
  // inventory system or no such instance.
  static std::shared_ptr<const Systems::Inventory::InventoryItem> GetInventoryItem(const std::string& instanceId);
  static void GetCardDetails(const std::string& cardInstanceId, std::optional<std::string>& id,
                             std::optional<std::string>& rarity);
};

class PackOperationRequest {
 public:
  PackOperationRequest(std::string packInstanceId, std::shared_ptr<CardSystemOperationCancellable> operation);

  const std::string& PackInstanceId() const noexcept { return _packInstanceId; }
  const std::optional<std::string>& PackId() const noexcept { return _packId; }
  const std::shared_ptr<CardSystemOperationCancellable>& Operation() const noexcept { return _operation; }

 private:
  std::string _packInstanceId;
  std::optional<std::string> _packId;
  std::shared_ptr<CardSystemOperationCancellable> _operation;
};

class CardOperationRequest {
 public:
  CardOperationRequest(std::string cardInstanceId, std::shared_ptr<CardSystemOperationCancellable> operation);

  const std::string& CardInstanceId() const noexcept { return _cardInstanceId; }
  const std::optional<std::string>& CardId() const noexcept { return _cardId; }
  const std::optional<std::string>& CardRarity() const noexcept { return _cardRarity; }
  const std::shared_ptr<CardSystemOperationCancellable>& Operation() const noexcept { return _operation; }

 private:
  std::string _cardInstanceId;
  std::optional<std::string> _cardId;
  std::optional<std::string> _cardRarity;
  std::shared_ptr<CardSystemOperationCancellable> _operation;
};

class CardUpgradeOperationRequest {
 public:
  CardUpgradeOperationRequest(std::string cardInstanceId, std::string toRarity,
                              std::vector<std::string> additionCopiesInstanceIds,
                              std::shared_ptr<CardSystemOperationCancellable> operation);

  const std::string& CardInstanceId() const noexcept { return _cardInstanceId; }
  const std::optional<std::string>& CardId() const noexcept { return _cardId; }
  const std::optional<std::string>& FromRarity() const noexcept { return _fromRarity; }
  const std::string& ToRarity() const noexcept { return _toRarity; }
  const std::vector<std::string>& AdditionCopiesInstanceIds() const noexcept { return _additionalCopiesInstanceIds; }
  const std::shared_ptr<CardSystemOperationCancellable>& Operation() const noexcept { return _operation; }

 private:
  std::string _cardInstanceId;
  std::optional<std::string> _cardId;
  std::optional<std::string> _fromRarity;
  std::string _toRarity;
  std::vector<std::string> _additionalCopiesInstanceIds;
  std::shared_ptr<CardSystemOperationCancellable> _operation;
};

}  // namespace Quillarc::Framework::Services::Cards
