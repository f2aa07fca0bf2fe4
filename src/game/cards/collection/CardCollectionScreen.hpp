#pragma once
// The collection screen: the player steps through the card row (one card per rarity, the
// highest first) and acts on the card in front: forge it into the item it names, crush it for
// currency, or upgrade it with spare copies to a rarer one. What each offers is read from the
// collection's rules (Cards.Forge, Crush, Upgrade) before it is offered; the back-end decides,
// and the row shows the outcome (the forge's flash, the crush's pieces) and follows the
// inventory once the card system has answered.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/Cards.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace CardCollection {

class CardsRendering;

class CardCollectionScreen : public Platform::Behaviour,
                             public Quillarc::Framework::Systems::Cards::ICardSystemListener,
                             public Quillarc::Framework::Systems::Inventory::IInventorySystemListener {
 public:
  using ClaimedRewardPtr = Quillarc::Framework::Systems::Cards::ClaimedRewardPtr;

  // What an upgrade of the current card would take: the target rarity and the spare copies.
  struct UpgradeOffer {
    std::string toRarity;
    std::vector<std::string> copies;  // instance ids
  };

  void Awake() override;
  void OnDestroy() override;

  // Shows the player's owned cards on the row, the first rarity in front.
  void Show();
  void Hide();
  bool Shown() const noexcept { return _shown; }
  void Next();
  void Previous();
  void ForgePressed();
  void CrushPressed();
  void UpgradePressed();

  // The owned card in front, and what it offers now; none when it offers nothing.
  ItemPtr CurrentCard() const;
  bool CanForge() const;
  std::optional<double> CrushValue() const;
  std::optional<UpgradeOffer> Upgrade() const;

  Platform::UI::Button* ForgeButton() const { return _btnForge.Get(); }
  Platform::UI::Button* CrushButton() const { return _btnCrush.Get(); }
  Platform::UI::Button* UpgradeButton() const { return _btnUpgrade.Get(); }
  Platform::UI::Button* NextButton() const { return _btnNext.Get(); }
  Platform::UI::Button* CloseButton() const { return _btnClose.Get(); }
  // The card's name and rarity, what each action offers, and the last action's outcome.
  const std::string& CardText() const;
  const std::string& OffersText() const;
  const std::string& OutcomeText() const;
  // Raised once the row shows the inventory again after an action (or at once after a
  // refused one), with its outcome line.
  Platform::Event<const std::string&> OnActionDone;

  void OnCrushCardComplete(bool success, const std::string& cardInstanceId, ClaimedRewardPtr response) override;
  void OnForgeCardComplete(bool success, const std::string& cardInstanceId, ClaimedRewardPtr response) override;
  void OnUpgradeCardComplete(bool success, const std::string& cardInstanceId, const std::string& toRarity,
                             const std::vector<std::string>& copies, ClaimedRewardPtr response) override;
  void OnInventoryRefreshed(bool successful) override;

 private:
  void Refresh();
  void Offer();
  void Done(bool success, const std::string& instanceId, const std::string& verb, const ClaimedRewardPtr& response);
  ItemPtr Definition(const ItemPtr& card) const;
  std::vector<ItemPtr> OwnedCards() const;

  Platform::Ref<Platform::UI::Button> _btnForge, _btnCrush, _btnUpgrade, _btnNext, _btnPrevious, _btnClose;
  Platform::Ref<Platform::UI::Text> _txtCard, _txtOffers, _txtOutcome;
  std::vector<ItemPtr> _cards;
  bool _shown = false;
  std::string _pendingInstance;
  std::string _pendingName;
  std::string _pendingOutcome;
  bool _waitingForInventory = false;
  std::weak_ptr<CardSystem> _cardSystem;
  std::weak_ptr<InventorySystem> _inventorySystem;
};

}  // namespace CardCollection
