/*
 * Shows the owned cards one at a time on the shared 3D card row and lets the player forge, crush
 * or upgrade the one in front. A press checks the rules again, sends the request and marks the
 * card's instance id as pending, which takes all three actions away. The answer arrives through
 * the listener callbacks, which ignore other ids and end in Done. After a success Done asks for a
 * fresh inventory, and the reply clears the pending id, rebuilds the row and reports the outcome;
 * after a failure this happens at once, without the rebuild.
 */
#include "game/cards/collection/CardCollectionScreen.hpp"

#include <algorithm>
#include <cmath>

#include "game/cards/view/CardsRendering.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace CardCollection {

namespace {

using namespace SKV::UI::TemplateParts;

// Rounds to the nearest whole number, halves away from zero, so 2.5 reads as "3".
std::string Whole(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

// Lists what was received as "+5 a, +1 b". A missing response, missing counts and empty counts all
// read as "nothing".
std::string Granted(const CardCollectionScreen::ClaimedRewardPtr& response) {
  std::string text;
  if (response)
    if (const auto counts = response->RewardedCurrenciesAndItems())
      for (const auto& [id, count] : *counts) text += (text.empty() ? "" : ", ") + ("+" + std::to_string(count)) + " " + id;
  return text.empty() ? "nothing" : text;
}

}  // namespace

// The screen's parts as the editor lays them out over the whole screen: the card's lines at
// the top, the three actions along the bottom, the steps through the row at its sides.
void CardCollectionScreen::Awake() {
  Fill(gameObject());
  _txtCard = &AddText(gameObject(), "CardText", {900.0f, 80.0f}, {0.0f, 440.0f});
  _txtOffers = &AddText(gameObject(), "OffersText", {1400.0f, 80.0f}, {0.0f, -300.0f});
  _txtOutcome = &AddText(gameObject(), "OutcomeText", {1400.0f, 60.0f}, {0.0f, 360.0f});
  // The three actions are 320 wide and 380 apart, which leaves gaps of 60. Hidden ones leave their
  // place empty; the others do not move.
  _btnForge = &AddButton(gameObject(), "ForgeButton", {320.0f, 110.0f}, {-380.0f, -420.0f}, "Forge");
  _btnCrush = &AddButton(gameObject(), "CrushButton", {320.0f, 110.0f}, {0.0f, -420.0f}, "Crush");
  _btnUpgrade = &AddButton(gameObject(), "UpgradeButton", {320.0f, 110.0f}, {380.0f, -420.0f}, "Upgrade");
  _btnPrevious = &AddButton(gameObject(), "PreviousButton", {120.0f, 120.0f}, {-820.0f, 0.0f}, "‹");
  _btnNext = &AddButton(gameObject(), "NextButton", {120.0f, 120.0f}, {820.0f, 0.0f}, "›");
  _btnClose = &AddButton(gameObject(), "CloseButton", {120.0f, 120.0f}, {820.0f, 440.0f}, "X");
  _btnForge->onClick().Add([this] { ForgePressed(); });
  _btnCrush->onClick().Add([this] { CrushPressed(); });
  _btnUpgrade->onClick().Add([this] { UpgradePressed(); });
  _btnPrevious->onClick().Add([this] { Previous(); });
  _btnNext->onClick().Add([this] { Next(); });
  _btnClose->onClick().Add([this] { Hide(); });
  // The system listened to is kept weakly, so this screen does not prolong its life and OnDestroy
  // can unregister from that very object, even if a later lookup would give another one.
  if (auto cards = Cards::Instance().Services().Cards()) {
    cards->AddListener(this);
    _cardSystem = cards;
  }
  if (auto inventory = Cards::Instance().Services().Inventory()) {
    inventory->AddListener(this);
    _inventorySystem = inventory;
  }
}

// The listeners are raw pointers to this screen, so they must be removed before it goes. A system
// that is already gone needs no removal.
void CardCollectionScreen::OnDestroy() {
  if (auto cards = _cardSystem.lock()) cards->RemoveListener(this);
  if (auto inventory = _inventorySystem.lock()) inventory->RemoveListener(this);
  // The row is shared and outlives this screen, so it is switched off only if this screen was the
  // one showing it.
  if (_shown)
    if (CardsRendering* row = CardsRendering::Instance()) row->SwitchRendering(false);
}

std::vector<ItemPtr> CardCollectionScreen::OwnedCards() const {
  std::vector<ItemPtr> cards;
  if (auto inventory = Cards::Instance().Services().Inventory())
    for (const auto& [instance, item] : inventory->InventoryItems())
      if (item && item->Category == Cards::Category_Card) cards.push_back(item);
  // Listed by card, not by the random instance ids, so the row shows the same card of each
  // rarity every time.
  std::stable_sort(cards.begin(), cards.end(), [](const ItemPtr& a, const ItemPtr& b) { return a->Id < b->Id; });
  return cards;
}

void CardCollectionScreen::Show() {
  // Must come before Refresh: CurrentCard gives nothing while the screen is not shown, and Offer
  // would then hide every action.
  _shown = true;
  gameObject().SetActive(true);
  Refresh();
}

// A pending request is not cancelled. Its answer is still handled while the screen is hidden, and
// the pending id keeps a second request from starting if the screen is shown again first.
void CardCollectionScreen::Hide() {
  _shown = false;
  if (CardsRendering* row = CardsRendering::Instance()) row->SwitchRendering(false);
  gameObject().SetActive(false);
}

void CardCollectionScreen::Refresh() {
  // Upgrade looks for spare copies in this same list, so the row and the offers agree until the
  // next Refresh.
  _cards = OwnedCards();
  CardsRendering* row = CardsRendering::Instance();
  if (!row) {
    Platform::Console::LogError("[Collection] No card row to show the collection on");
    return;
  }
  row->SetupCardsToRender(&_cards, true);
  row->SwitchRendering(true);
  // The row has to stand on a card before Offer runs, because Offer asks the row which card is in
  // front. A rebuild therefore also takes the player back to the first card.
  row->SetIndex(0, 0.0f);
  Offer();
}

void CardCollectionScreen::Next() {
  // At the last card the index stays where it is; there is no wrapping round to the first.
  if (CardsRendering* row = CardsRendering::Instance(); row && !row->IsLastIndex()) row->SetIndex(row->Index() + 1, 0.0f);
  Offer();
}

void CardCollectionScreen::Previous() {
  if (CardsRendering* row = CardsRendering::Instance(); row && !row->IsFirstIndex()) row->SetIndex(row->Index() - 1, 0.0f);
  Offer();
}

// The row decides which card is current; the screen keeps no index of its own. While hidden it has
// no current card, even if the row is showing something for another user.
ItemPtr CardCollectionScreen::CurrentCard() const {
  const CardsRendering* row = CardsRendering::Instance();
  return row && _shown ? row->CurrentCard() : nullptr;
}

// Looks up by Id, which all copies of a card share, not by InstanceId, which names one owned copy.
// Gives null without a card, an inventory or loaded definitions.
ItemPtr CardCollectionScreen::Definition(const ItemPtr& card) const {
  auto inventory = Cards::Instance().Services().Inventory();
  const auto* definitions = inventory && card ? inventory->GetItemDefinitions() : nullptr;
  if (!definitions) return nullptr;
  const auto found = definitions->find(card->Id);
  return found == definitions->end() ? nullptr : found->second;
}

bool CardCollectionScreen::CanForge() const {
  const ItemPtr card = CurrentCard();
  return card && Cards::Instance().Forge.CanForgeInventoryItem(card.get());
}

// A negative value means the card cannot be crushed and becomes none. Zero is a real value and
// still makes an offer.
std::optional<double> CardCollectionScreen::CrushValue() const {
  const ItemPtr card = CurrentCard();
  const double value = card ? Cards::Instance().Crush.GetItemValue(card.get()) : -1.0;
  return value < 0.0 ? std::nullopt : std::optional<double>(value);
}

// The first upgrade the player can pay: enough spare copies of the card at its rarity, and
// enough of each currency it costs.
std::optional<CardCollectionScreen::UpgradeOffer> CardCollectionScreen::Upgrade() const {
  const ItemPtr card = CurrentCard();
  const auto rarity = Cards::GetCardRarity(card);
  const auto targets = rarity ? Cards::Instance().Upgrade.GetRequirements(rarity) : nullptr;
  // Covers a missing card too: no card has no rarity and so no targets, which is why the card can
  // be used below without another check.
  if (!targets) return std::nullopt;
  std::vector<std::string> spare;
  // The card being upgraded is not its own spare. With three rare copies of a card and one epic
  // copy, a rare one in front has two spares.
  for (const ItemPtr& other : _cards)
    if (other->Id == card->Id && other->InstanceId != card->InstanceId && Cards::GetCardRarity(other) == rarity)
      spare.push_back(other->InstanceId);
  for (const auto& [toRarity, rule] : *targets) {
    // A negative requirement is taken as zero; converted directly to an unsigned number it would
    // become huge and rule out the upgrade.
    const auto copies = static_cast<std::size_t>(std::max(0, rule.Requirements.CardCopies));
    if (spare.size() < copies) continue;
    bool affordable = true;
    // Each currency is checked separately against what the player holds. A rule without currencies
    // costs only copies.
    for (const auto& [currency, cost] : rule.Requirements.Currencies)
      affordable = affordable && Cards::Instance().GetCurrencyCountOfType(currency) >= cost;
    if (!affordable) continue;
    // Takes just as many spares as the rule asks for, from the front of the list: with three
    // spares and a requirement of two, the first two are used up and the third is kept.
    return UpgradeOffer{toRarity, std::vector<std::string>(spare.begin(), spare.begin() + static_cast<std::ptrdiff_t>(copies))};
  }
  return std::nullopt;
}

// The actions on the card in front, each offered only when the rules allow it now.
void CardCollectionScreen::Offer() {
  const ItemPtr card = CurrentCard();
  // While a request is pending all three offers stay empty, so the buttons disappear until the
  // answer has been dealt with.
  const bool idle = _pendingInstance.empty();
  std::string offers;
  const bool forge = idle && CanForge();
  if (forge) {
    // The card is known to exist here, since CanForge is true only with a current card. The target
    // may still be missing and then reads as "?".
    const ItemPtr target = Cards::Instance().Forge.GetItem(card.get());
    const std::string game = Forging::GetGameName(card.get());
    offers += "forge into " + (target ? target->Name : std::string("?")) + (game.empty() ? "" : " (" + game + ")");
  }
  const auto crush = idle ? CrushValue() : std::nullopt;
  if (crush) {
    offers += (offers.empty() ? "" : "; ") + ("crush for " + Whole(*crush) + " " + Cards::FreeCurrency);
    // The gem is an extra on top of the crush value, so it is mentioned only together with a crush
    // offer.
    if (const auto gem = Cards::Instance().Crush.GetCardGemAndChance(card.get()); gem.GemID)
      offers += " and a chance of " + *gem.GemID;
  }
  const auto upgrade = idle ? Upgrade() : std::nullopt;
  if (upgrade)
    offers += (offers.empty() ? "" : "; ") + ("upgrade to " + upgrade->toRarity + " with " +
                                              std::to_string(upgrade->copies.size()) + " spare copies");
  if (_btnForge) _btnForge->gameObject().SetActive(forge);
  if (_btnCrush) _btnCrush->gameObject().SetActive(crush.has_value());
  if (_btnUpgrade) _btnUpgrade->gameObject().SetActive(upgrade.has_value());
  if (_txtCard)
    _txtCard->SetText(card ? card->Name + " (" + Cards::GetCardRarity(card).value_or("no rarity") + ")" : std::string());
  // Without a card the line is blank; the "nothing to do" text is kept for a card that has no
  // offer.
  if (_txtOffers) _txtOffers->SetText(offers.empty() ? std::string(card ? "nothing to do with this card" : "") : offers);
}

void CardCollectionScreen::ForgePressed() {
  const ItemPtr card = CurrentCard();
  // The rules are asked again at the press, because currencies or cards may have changed since the
  // button was last shown.
  if (!card || !_pendingInstance.empty() || !CanForge()) return;
  const ItemPtr definition = Definition(card);
  // A request that was refused leaves nothing pending, so the buttons stay as they are and the
  // player can try again.
  if (!Cards::Instance().Forge.ForgeCard(card.get(), definition.get())) return;
  _pendingInstance = card->InstanceId;
  _pendingName = card->Name;
  Offer();
}

void CardCollectionScreen::CrushPressed() {
  const ItemPtr card = CurrentCard();
  auto cards = Cards::Instance().Services().Cards();
  if (!card || !cards || !_pendingInstance.empty() || !CrushValue()) return;
  _pendingInstance = card->InstanceId;
  // The name is kept because the player can step to another card before the answer comes, and the
  // outcome text must still name this one.
  _pendingName = card->Name;
  // The id is set before the request goes out, so an answer delivered during the call is already
  // recognised. If the request does not start, no answer will clear the id, so it is cleared here.
  if (!cards->CrushCardAsync(card->InstanceId)) _pendingInstance.clear();
  Offer();
}

void CardCollectionScreen::UpgradePressed() {
  const ItemPtr card = CurrentCard();
  auto cards = Cards::Instance().Services().Cards();
  // Worked out afresh rather than remembered from Offer, so the copies sent along are spares of
  // the card now in front.
  const auto offer = Upgrade();
  if (!card || !cards || !_pendingInstance.empty() || !offer) return;
  _pendingInstance = card->InstanceId;
  _pendingName = card->Name;
  if (!cards->UpgradeCardAsync(card->InstanceId, offer->toRarity, offer->copies)) _pendingInstance.clear();
  Offer();
}

void CardCollectionScreen::OnCrushCardComplete(bool success, const std::string& id, ClaimedRewardPtr response) {
  // Listeners also hear of crushes started elsewhere; only the one this screen is waiting for may
  // change its state.
  if (id != _pendingInstance) return;
  if (success)
    if (CardsRendering* row = CardsRendering::Instance())
      if (const CardsUI_3DCard* shown = row->CurrentRenderCard()) row->PlayCrushParticle(shown->transform().position());
  Done(success, id, "crushed", response);
}

void CardCollectionScreen::OnForgeCardComplete(bool success, const std::string& id, ClaimedRewardPtr response) {
  if (id != _pendingInstance) return;
  // The effects need both a success and a row, but Done runs either way, so a failure or a missing
  // row still ends the request.
  if (CardsRendering* row = CardsRendering::Instance(); success && row) {
    row->DarkenBackground(true, nullptr, 0.5f);
    row->AddFlashBackgroundOpacity();
    if (Platform::ParticleSystem* vfx = row->ForgeVFX()) vfx->Play();
  }
  Done(success, id, "forged", response);
}

// The used copies are not needed here, because the inventory read after a success shows which ones
// are gone.
void CardCollectionScreen::OnUpgradeCardComplete(bool success, const std::string& id, const std::string& toRarity,
                                                 const std::vector<std::string>&, ClaimedRewardPtr response) {
  if (id != _pendingInstance) return;
  if (CardsRendering* row = CardsRendering::Instance(); success && row)
    if (Platform::ParticleSystem* vfx = row->ForgeViewVFX()) vfx->Play();
  Done(success, id, "upgraded to " + toRarity, response);
}

// The back-end has answered: the outcome shows, and the row follows the inventory once it has
// been read again.
void CardCollectionScreen::Done(bool success, const std::string&, const std::string& verb, const ClaimedRewardPtr& response) {
  // Gives, for a card named Dragon, "Dragon crushed: +5 FreeCurrency" or "Dragon was not crushed".
  // The text is kept in a member because after a success it is reported only once the inventory
  // has been read again.
  _pendingOutcome = success ? _pendingName + " " + verb + ": " + Granted(response) : _pendingName + " was not " + verb;
  if (_txtOutcome) _txtOutcome->SetText(_pendingOutcome);
  Platform::Console::Log("[Collection] " + _pendingOutcome);
  auto inventory = Cards::Instance().Services().Inventory();
  // With nothing to wait for, the action ends here. The id is cleared before Offer so that the
  // buttons can come back.
  if (!success || !inventory) {
    _pendingInstance.clear();
    Offer();
    OnActionDone.Invoke(_pendingOutcome);
    return;
  }
  // Set before the call, so a reply that arrives during RefreshAsync is not ignored. The pending
  // id stays set meanwhile, which keeps the actions away while the row still shows cards that may
  // be used up.
  _waitingForInventory = true;
  inventory->RefreshAsync();
}

// A refresh nobody here is waiting for leaves the row and the player's place in it alone. The
// result flag is not looked at: a failed refresh must also end the wait, or the buttons would stay
// hidden.
void CardCollectionScreen::OnInventoryRefreshed(bool) {
  if (!_waitingForInventory) return;
  _waitingForInventory = false;
  // Must come before Refresh, which ends in Offer, and Offer makes no offers while an id is
  // pending.
  _pendingInstance.clear();
  // A hidden screen skips the rebuild, because Show does one anyway. The outcome is reported in
  // both cases, and last, so listeners see the new row.
  if (_shown) Refresh();
  OnActionDone.Invoke(_pendingOutcome);
}

const std::string& CardCollectionScreen::CardText() const {
  // The empty string is static because a reference is returned; it stands in until Awake has
  // created the label. The two methods below do the same.
  static const std::string none;
  return _txtCard ? _txtCard->text() : none;
}

const std::string& CardCollectionScreen::OffersText() const {
  static const std::string none;
  return _txtOffers ? _txtOffers->text() : none;
}

const std::string& CardCollectionScreen::OutcomeText() const {
  static const std::string none;
  return _txtOutcome ? _txtOutcome->text() : none;
}

}  // namespace CardCollection
