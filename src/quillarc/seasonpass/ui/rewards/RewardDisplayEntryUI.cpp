/*
 * Fills one page of the reward display and handles its two buttons. OnManualRewardSet stores the
 * reward and calls OnRewardUpdate, which looks up the item, picks texts by the first matching kind
 * and rebuilds the click handlers. The interact button closes the owning display and, after a
 * short delay, opens a hub deep link chosen from the stored id and category. Disabling the page
 * clears both and drops a link still waiting, so a reused page has to be set again.
 */
#include "quillarc/seasonpass/ui/rewards/RewardDisplayEntryUI.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/widgets/FeedbackListener.hpp"
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardDisplayUI.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

using Framework::FormatComposite;
using Framework::Log;
using Framework::Systems::SystemStatus;

// A term's text, or the term itself when no table has it.
std::string TermOrItself(const std::string& term) { return Platform::LocalizedString(term).TryTranslation().value_or(term); }

void SetLabel(const Platform::Ref<Platform::UI::Text>& label, const std::string& text) {
  // An unassigned or destroyed label is skipped, so a page may leave out labels it does not need.
  if (Platform::UI::Text* t = label.Get()) t->SetText(text);
}

void SetActive(const Platform::Ref<Platform::GameObject>& object, bool active) {
  if (Platform::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void RewardDisplayEntryUI::Start() {
  // Looked up once and possibly null; the delayed click callback tests it before use.
  _deeplinkSystem = QuillarcSdk::FindSystem<Framework::Systems::DeepLink::IDeepLinkSystem>();
}

void RewardDisplayEntryUI::OnDisable() {
  // Back to the "no reward" marker, which OnRewardUpdate treats as a failure, so a reused page
  // cannot show the previous reward.
  _rewardID = NoRewardID;
  _rewardCategoryID = NoRewardID;
  _interactionButtonDelayedTween.Kill(false);
}

std::string RewardDisplayEntryUI::Label(const Platform::LocalizedString& text) const { return text.ToString(); }

void RewardDisplayEntryUI::OnManualRewardSet(const std::string& rewardID, std::int32_t rewardCount,
                                             std::int32_t totalRewardCount, bool isPreview) {
  _rewardID = rewardID;
  _rewardCount = rewardCount;
  _rewardTotalCount = totalRewardCount;
  _rewardIsPreview = isPreview;
  OnRewardUpdate();
}

void RewardDisplayEntryUI::OnRewardUpdate() {
  // 1.-2. Without its display, or without a definition to read, the page cannot be filled.
  auto* display = GetComponentInParent<SeasonPassRewardDisplayUI>(true);
  if (!display) return;
  auto* inventory = display->InventorySystem();
  // A missing or unavailable inventory yields null, which the next test handles together with an
  // unset id.
  const auto* definitions = inventory && inventory->Status() != SystemStatus::Unavailable ? inventory->GetItemDefinitions() : nullptr;
  if (_rewardID.empty() || _rewardID == NoRewardID || !definitions) {
    display->PushFailedScreen(nullptr);
    return;
  }
  // A configuration set on the entry itself wins over the display's. Both may be null, so each use
  // below tests it first.
  const ::Quillarc::Economy::CurrenciesConfig* currencies = _currenciesConfig ? _currenciesConfig : display->CurrenciesConfig();
  // 3.-5.
  SetActive(_buttonRect, true);
  std::string description = Label(_defaultRewardDescription);
  std::string title;
  bool hasTitle = false;
  std::string category;
  if (auto found = definitions->find(_rewardID); found != definitions->end() && found->second) {
    const auto& item = *found->second;
    category = item.Category;
    // The title comes from the display name property, then the item's name. Either may be a
    // localization term or plain text, as TermOrItself returns what it cannot translate.
    if (auto name = item.StringProperties.find(DisplayNameKey); name != item.StringProperties.end() && !name->second.empty()) {
      title = TermOrItself(name->second);
      hasTitle = true;
    } else if (!item.Name.empty()) {
      title = TermOrItself(item.Name);
      hasTitle = true;
    }
  }
  // The id is only a stand-by, so hasTitle stays false and a later default can still replace it.
  // It reaches the label only for a currency or gem box that has no title of its own.
  if (!hasTitle) title = _rewardID;
  // The first kind that matches.
  const std::int32_t count = _rewardCount;
  // Falls back to the title found so far when there is no configuration or it has no name for this
  // id.
  auto currencyName = [&](bool plural) {
    std::string name = currencies ? currencies->GetCurrencyTitle(_rewardID, plural) : std::string();
    return name.empty() ? title : name;
  };
  // Currencies are recognised by id and tested before the categories, so an item that is both is
  // shown as a currency.
  if (currencies && currencies->IsGemCurrency(_rewardID)) {
    SetLabel(_buttonLabel, Label(_gemRewardInteraction));
    if (const std::string name = currencyName(count > 1); !name.empty()) {
      // Five give "5 Gems", while a single one shows just the name. Coins below keep the number
      // even for one, as in "1 Coin".
      title = count > 1 ? FormatComposite("{0} {1}", count, name) : name;
      description = Label(_gemRewardDescription);
      hasTitle = true;
    }
  } else if (currencies && currencies->IsCoinCurrency(_rewardID)) {
    SetLabel(_buttonLabel, Label(_coinRewardInteraction));
    if (const std::string name = currencyName(count > 1); !name.empty()) {
      title = FormatComposite("{0} {1}", count, name);
      description = FormatComposite(Label(_coinRewardDescription), name);
      hasTitle = true;
    }
  } else if (category == GemBoxKey || (currencies && currencies->IsGemBox(_rewardID))) {
    SetLabel(_buttonLabel, Label(_gemRewardInteraction));
    if (const std::string name = currencyName(false); !name.empty()) {
      title = count > 1 ? FormatComposite("{0} {1}", count, name) : name;
      // Without a configuration the description becomes empty, not the default one.
      description = currencies ? currencies->GetGemBoxDescription(_rewardID) : std::string();
      hasTitle = true;
    }
  } else if (category == CardPacksKey) {
    SetLabel(_buttonLabel, Label(_cardRewardInteraction));
    description = Label(_cardRewardDescription);
    // Three of "Card Pack" read "Card Pack x 3". The suffix is lost when the item had no title, as
    // the default title then replaces the whole text.
    if (count > 1) title += FormatComposite(" x {0}", count);
  } else if (category == SeasonPassKey) {
    SetLabel(_buttonLabel, Label(_seasonPassRewardInteraction));
    description = Label(_seasonPassRewardDescription);
    if (!hasTitle) {
      title = Label(_defaultSeasonPassRewardTitle);
      hasTitle = true;
    }
  } else {
    // Trophies and unknown kinds offer no interaction, so the button is hidden.
    SetActive(_buttonRect, false);
    if (category == TrophyKey)
      description = Label(_trophyRewardDescription);
    else
      SetLabel(_buttonLabel, Label(_defaultRewardInteraction));
  }
  // Kept for the click, which picks the hub section long after this method has returned.
  _rewardCategoryID = category;
  if (!hasTitle) title = Label(_defaultRewardTitle);
  SetLabel(_titleLabel, title);
  SetLabel(_descriptionLabel, description);
  // The interact button closes the display and leads to the hub's section.
  Platform::Ref<RewardDisplayEntryUI> self = this;
  Platform::Ref<SeasonPassRewardDisplayUI> owner = display;
  if (Platform::UI::Button* interact = _interactButton.Get()) {
    // This method can run again on the same button. Without the clear the handlers would pile up
    // and one press would act several times.
    interact->onClick().Clear();
    // Passing false marks this as no plain close, so no currencies fly to the wallet while the hub
    // opens.
    interact->onClick().Add([owner] {
      if (owner) owner->btnAction_close(false);
    });
    interact->onClick().Add([self] {
      if (self) self->HandleInteractButtonClicked();
    });
  }
  // Only the last page closes the display.
  if (Platform::UI::Button* close = _closeButton.Get()) {
    close->onClick().Clear();
    // Sibling indexes start at zero: of three pages, 0 and 1 hide the button and 2 shows it.
    if (transform().GetSiblingIndex() < _rewardTotalCount - 1) {
      close->gameObject().SetActive(false);
    } else {
      close->gameObject().SetActive(true);
      SetLabel(_closeButtonLabel, Label(_closeItem));
      if (auto* feedback = close->GetComponent<ButtonFeedbackListener>()) {
        // The feedback listener is sent a made-up pointer click from the button's own click event,
        // added ahead of the close action so that the feedback comes first.
        Platform::Ref<ButtonFeedbackListener> listener = feedback;
        close->onClick().Add([listener] {
          if (!listener) return;
          Platform::UI::PointerEventData click(Platform::UI::EventSystem::current());
          listener->OnPointerClick(click);
        });
      }
      // Closing can finish at once when the display has no canvas group to fade, so the page is
      // tested after that call and not before.
      close->onClick().Add([self, owner] {
        if (owner) owner->btnAction_close(true);
        if (self) self->DisableButtonInputs();
      });
    }
  }
  // Comes last because the kinds above may have left the button visible; a preview never offers
  // the interaction.
  if (_rewardIsPreview) SetActive(_buttonRect, false);
}

// The id is compared before the category, so "FreeCurrency" leads to "hubShop/Tickets" whatever
// its category. An id and category that match nothing lead to the card collection.
std::string RewardDisplayEntryUI::CampaignFor(const std::string& rewardId, const std::string& category) {
  if (rewardId == FreeCurrencyReward) return HubShopTickets;
  if (rewardId == PremiumCurrencyReward) return HubShopCrowns;
  if (category == CardPacksKey) return CardPackCampaign;
  if (category == SeasonPassKey) return SeasonPassCampaign;
  if (category == TrophyKey) return TrophyCabinetCampaign;
  return CardCollectionCampaign;
}

void RewardDisplayEntryUI::HandleInteractButtonClicked() {
  try {
    const std::string campaign = CampaignFor(_rewardID, _rewardCategoryID);
    // A second press restarts the delay, so the link is not opened twice.
    _interactionButtonDelayedTween.Kill(false);
    Platform::Ref<RewardDisplayEntryUI> self = this;
    // The campaign is worked out before the wait and captured by value, since OnDisable resets the
    // id and category it comes from.
    _interactionButtonDelayedTween = Platform::Tweening::Sequence::Create().AppendInterval(InteractionDelay).AppendCallback([self, campaign] {
      if (!self) return;
      auto& system = self->_deeplinkSystem;
      // Checked when the delay ends, not at the press: the page may have been hidden or the system
      // may have become unavailable in between.
      if (self->gameObject().activeInHierarchy() && self->enabled() && system &&
          system->Status() == Framework::Systems::SystemStatus::Available) {
        system->OpenUrl(system->CompileHubDeeplink(campaign, "", std::nullopt), true);
        return;
      }
      Log::Debug("RewardDisplayEntryUI", "[HandleInteractButtonClicked] DeepLinkSystem not available at this time");
    });
    // Runs the delay on unscaled time, as the callback would not come while the game's clock is
    // stopped.
    _interactionButtonDelayedTween.SetUpdate(true);
  } catch (const std::exception& exception) {
    Log::Error("RewardDisplayEntryUI", "[HandleInteractButtonClicked] {0}", std::string(exception.what()));
  }
}

// Both buttons rest for a moment, so a double tap does not press twice: on real time, as the
// game's clock stands still under the overlay and would never give them back.
void RewardDisplayEntryUI::DisableButtonInputs() {
  for (const auto& button : {_closeButton, _interactButton})
    if (Platform::UI::Button* b = button.Get()) b->SetInteractable(false);
  StartCoroutine(EnableButtonsAfter(ButtonLockSeconds));
}

Platform::Routine RewardDisplayEntryUI::EnableButtonsAfter(float seconds) {
  co_await Platform::WaitForSecondsRealtime{seconds};
  // The buttons are looked up again after the wait, since either may have been destroyed
  // meanwhile.
  for (const auto& button : {_closeButton, _interactButton})
    if (Platform::UI::Button* b = button.Get()) b->SetInteractable(true);
}

}  // namespace Quillarc::UI::SeasonPass
