/*
 * Runs the reward overlay from the claim's waiting text to the closing fade. A claim starts with
 * PrepareClaimRewards and continues in ShowRewards when the answer arrives, while a preview needs
 * only ShowRewards. From there RevealRewards either builds one page per reward or hands over to
 * the gem animation. Closing goes through DestroyScreen, where m_closing stops a second fade, and
 * the OnClosed callbacks run after the fade but before the screen is destroyed. Follow-up popups
 * are therefore queued in OnClosed, not pushed directly.
 */
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardDisplayUI.hpp"

#include "kit/audio/AudioManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/SoftShadow.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/economy/rewards/ICurrencyRewardModal.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardDisplayUIReward.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

using Framework::Systems::Inventory::IInventorySystem;
using Economy::ICurrencyRewardModal;

// The currency overlay, when the program has one: pushed, and its modal found on it.
ICurrencyRewardModal* PushCurrencyReward() {
  ScreenManager* screens = ScreenManager::Instance();
  // A program without this overlay is a normal case: null is returned and callers skip the
  // animation.
  if (!screens || !screens->Configuration(ScreenType::CurrencyReward)) return nullptr;
  SDKScreen* screen = screens->PushScreen(ScreenType::CurrencyReward, nullptr, nullptr, "push");
  // The push may give nothing or a different screen, so the type is checked before a modal is
  // looked for.
  if (!screen || screen->Type() != ScreenType::CurrencyReward) return nullptr;
  // The modal may be the screen itself or a component below it, inactive children included.
  if (auto* modal = dynamic_cast<ICurrencyRewardModal*>(screen)) return modal;
  return screen->GetComponentInChildren<ICurrencyRewardModal>(true);
}

}  // namespace

// --- life cycle ---------------------------------------------------------------------------------

void SeasonPassRewardDisplayUI::OnEnable() {
  // Starts transparent so that FadeIn has something to fade from.
  if (Platform::UI::CanvasGroup* content = _contentCanvasGroup.Get()) content->SetAlpha(0.0f);
  _inventorySystem = QuillarcSdk::FindSystem<IInventorySystem>();
}

void SeasonPassRewardDisplayUI::Start() {
  _seasonPassSystem = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  // The system is handed this object's address, so OnDestroy must take it back, or a later claim
  // would call a destroyed screen.
  if (_seasonPassSystem) _seasonPassSystem->AddListener(this);
  if (Platform::UI::Button* close = _closeScreenButton.Get()) {
    Platform::Ref<SeasonPassRewardDisplayUI> self = this;
    close->onClick().Add([self] {
      if (self) self->btnAction_close(true);
    });
  }
}

void SeasonPassRewardDisplayUI::OnDestroy() {
  if (_seasonPassSystem) _seasonPassSystem->RemoveListener(this);
}

std::vector<Platform::GameObject*> SeasonPassRewardDisplayUI::Pages() const {
  std::vector<Platform::GameObject*> pages;
  if (Platform::Transform* container = _rewardsContainer.Get())
    for (int i = 0; i < container->childCount(); ++i) {
      Platform::GameObject& child = container->GetChild(i).gameObject();
      // Destroyed pages can stay in the container for a while; leaving them out keeps callers from
      // working on pages already replaced.
      if (!child.IsDestroyPending()) pages.push_back(&child);
    }
  return pages;
}

// --- fades --------------------------------------------------------------------------------------

void SeasonPassRewardDisplayUI::FadeIn(Callback onComplete) {
  Platform::UI::CanvasGroup* content = _contentCanvasGroup.Get();
  // With nothing to fade the callback runs inside this call, so callers must not count on a delay.
  // FadeOut does the same.
  if (!content) {
    if (onComplete) onComplete();
    return;
  }
  Platform::Tweening::DOFade(*content, 1.0f, FadeContentActiveDuration)
      .SetEase(Platform::Tweening::Ease::InOutSine)
      .SetUpdate(true)
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

// The pages' soft shadows are switched off before the group's alpha starts to fall. The fade
// itself runs on unscaled time, so it also ends while the game is paused.
void SeasonPassRewardDisplayUI::FadeOut(Callback onComplete) {
  for (Platform::GameObject* page : Pages())
    if (auto* reward = page->GetComponent<SeasonPassRewardDisplayUIReward>()) reward->DisableSoftShadows();
  Platform::UI::CanvasGroup* content = _contentCanvasGroup.Get();
  if (!content) {
    if (onComplete) onComplete();
    return;
  }
  Platform::Tweening::DOFade(*content, 0.0f, FadeContentInactiveDuration)
      .SetEase(Platform::Tweening::Ease::InOutSine)
      .SetUpdate(true)
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

// --- claiming and showing -----------------------------------------------------------------------

void SeasonPassRewardDisplayUI::PrepareClaimRewards(std::shared_ptr<RewardMap> rewards, Callback onClosed) {
  // Marks a claim as open: OnRewardsClaimed reacts only while this is set, and ShowRewards clears
  // it.
  _waitingForClaimResponse = true;
  OnClosed.clear();
  if (onClosed) OnClosed.push_back(std::move(onClosed));
  _isClaim = true;
  // Hidden while the answer is pending; RevealRewards brings it back together with the pages.
  if (Platform::UI::Button* close = _closeScreenButton.Get()) close->gameObject().SetActive(false);
  if (Platform::UI::Text* label = _claimingIdleText.Get()) {
    // An earlier claim has shrunk and faded this label, so both are reset before it is shown
    // again.
    label->transform().SetLocalScale(Platform::Vector3::one);
    label->SetColor(Platform::Color::white);
  }
  _slotRewardId.reset();
  // Remembers the requested reward, whose id later gives the gem animation its rarity. With two or
  // more requested it stays empty and the result is shown as pages.
  if (rewards && rewards->size() == 1) _slotRewardId = rewards->begin()->first;
  FadeIn(nullptr);
}

void SeasonPassRewardDisplayUI::ShowRewards(std::shared_ptr<RewardMap> rewards, bool isPreview, Callback onClosed) {
  // A second answer while the screen already closes only adds its close action.
  if (m_closing) {
    if (onClosed) OnClosed.push_back(std::move(onClosed));
    return;
  }
  _waitingForClaimResponse = false;
  std::optional<std::string> failure;
  // Missing rewards mean a failed claim, or a general error when nothing was being claimed.
  if (!rewards) failure = _isClaim ? FailedToClaimItem : GenericError;
  // These failures are reported at once, without the minimum claim time. When only the SDK is
  // missing, no message was chosen and the popup's title is empty.
  if (!QuillarcSdk::Instance() || !rewards) {
    PushFailedScreen(failure.value_or(""), std::move(onClosed));
    return;
  }
  // Here the rewards exist but cannot be described, so the failure waits out the claim label like
  // a success would.
  if (!_inventorySystem || _inventorySystem->Status() == Framework::Systems::SystemStatus::Unavailable)
    failure = GenericError;
  _rewards = std::move(rewards);
  _isPreview = isPreview;
  StartCoroutine(ShowAfterMinimumClaim(std::move(failure), std::move(onClosed)));
}

Platform::Routine SeasonPassRewardDisplayUI::ShowAfterMinimumClaim(std::optional<std::string> failure, Callback onClosed) {
  // The claiming label stays long enough to be read, however fast the back-end answered.
  if (_isClaim) co_await Platform::WaitForSecondsRealtime{MinimumClaimDuration};
  if (failure)
    PushFailedScreen(*failure, std::move(onClosed));
  else
    ShowRewardsScreen(std::move(onClosed));
}

void SeasonPassRewardDisplayUI::ShowRewardsScreen(Callback onClosed) {
  // The callback given with the answer replaces the one from PrepareClaimRewards. The failure path
  // adds to the list instead and keeps both.
  OnClosed.clear();
  if (onClosed) OnClosed.push_back(std::move(onClosed));
  Platform::UI::Text* label = _claimingIdleText.Get();
  if (!_isClaim || !label) {
    // A claim was already faded in when it was prepared; anything else is still transparent at
    // this point.
    if (!_isClaim) FadeIn(nullptr);
    RevealRewards();
    return;
  }
  Platform::Ref<SeasonPassRewardDisplayUI> self = this;
  // Only the scale tween reports its end. The fade below runs for the same time without a
  // callback, so the rewards are revealed once.
  Platform::Tweening::DOScale(label->transform(), Platform::Vector3::zero, ClaimTextAnimationDuration)
      .SetEase(Platform::Tweening::Ease::InBack)
      .SetUpdate(true)
      .OnComplete([self] {
        if (self) self->RevealRewards();
      });
  Platform::Tweening::DOFade(*label, 0.0f, ClaimTextAnimationDuration).SetEase(Platform::Tweening::Ease::OutQuad).SetUpdate(true);
}

void SeasonPassRewardDisplayUI::RevealRewards() {
  ScreenManager* screens = ScreenManager::Instance();
  if (_sfx_ShowReward)
    _sfx_ShowReward->Play(Tessarine::Audio::AudioManager::Instance(),
                          screens ? screens->transform().position() : transform().position());
  // Needed for the paths that skipped the tween, where the label still has its full size.
  if (Platform::UI::Text* label = _claimingIdleText.Get()) label->transform().SetLocalScale(Platform::Vector3::zero);
  if (!_rewards) return;
  // A single-reward slot that granted only gems plays the gem animation instead of pages.
  ICurrencyRewardModal::Amounts gems;
  for (const auto& [id, amount] : *_rewards)
    if (_currenciesConfig && _currenciesConfig->IsGemCurrency(id)) gems.Set(id, amount);
  // Equal sizes mean each granted id is a gem currency: gems alone give 1 of 1, gems and coins
  // give 1 of 2 and go to pages.
  if (gems.size() == _rewards->size() && !_isPreview && _slotRewardId) {
    const std::string rarity = ICurrencyRewardModal::GetProductRarity(*_slotRewardId);
    // Queued so that the overlay is pushed only once this screen has faded out. The amounts and
    // rarity are copied, so the callback does not depend on this screen's fields.
    OnClosed.push_back([gems, rarity] {
      if (ICurrencyRewardModal* modal = PushCurrencyReward()) modal->PlayGemGatcha(gems, rarity, true);
    });
    // The claim is shown as the gem animation: it ends as a close by button does, or the
    // claim would stay on the interrupted list and be told as cancelled at the next opening.
    RunOnClosedByButton();
    DestroyScreen(true);
    return;
  }
  if (Platform::UI::Button* close = _closeScreenButton.Get()) close->gameObject().SetActive(true);
  // SetRewards changes the map in place, so _rewards holds the merged amounts afterwards, and so
  // does a caller that kept the shared pointer.
  SetRewards(*_rewards, _isPreview);
  if (ScrollFocusController* carousel = _scrollFocusController.Get()) carousel->ScaleUpChildren(0.35f, 0.2f);
}

void SeasonPassRewardDisplayUI::SetRewards(RewardMap& rewards, bool isPreview) {
  // An empty map leaves the current pages as they are.
  if (rewards.empty()) return;
  for (Platform::GameObject* page : Pages()) Platform::Object::Destroy(page);
  // Items disguised as another one show as that one, their amounts summed.
  const auto* definitions = _inventorySystem ? _inventorySystem->GetItemDefinitions() : nullptr;
  if (_inventorySystem) {
    // The ids are copied first because the loop inserts into and erases from the map it would
    // otherwise be walking.
    _initialRewardKeysCache.clear();
    for (const auto& [id, amount] : rewards) _initialRewardKeysCache.insert(id);
    for (const std::string& id : _initialRewardKeysCache) {
      if (!definitions) break;
      auto definition = definitions->find(id);
      if (definition == definitions->end() || !definition->second) continue;
      auto disguise = definition->second->StringProperties.find("disguise_as");
      if (disguise == definition->second->StringProperties.end() || disguise->second.empty()) continue;
      const std::int64_t* amount = rewards.Get(id);
      if (!amount) continue;
      // Copied before the map is written, since inserting the other id may move the entry the
      // pointer refers to.
      const std::int64_t value = *amount;
      // With 2 of A and 3 of B, and A disguised as B, the map ends as 5 of B. If B was not
      // granted, its entry is created with A's amount.
      rewards[disguise->second] += value;
      rewards.Erase(id);
    }
  }
  // Counted after merging, so two rewards that became one show no paginator.
  if (Platform::GameObject* paginator = _paginatorControllerObject.Get()) paginator->SetActive(rewards.size() > 1);
  Platform::Transform* container = _rewardsContainer.Get();
  if (!container) return;
  // Each page gets this total to tell whether it is the last one, so it too has to be taken after
  // merging.
  const auto total = static_cast<std::int32_t>(rewards.size());
  for (const auto& [id, amount] : rewards) {
    Platform::GameObject* page = Platform::Object::Instantiate(_rewardTemplate, container);
    if (auto* reward = page ? page->GetComponent<SeasonPassRewardDisplayUIReward>() : nullptr)
      reward->SetReward(id, amount, total, isPreview);
  }
  if (isPreview)
    if (ScrollFocusController* carousel = _scrollFocusController.Get()) {
      carousel->UpdateItemCount();
      carousel->UpdateLayoutScaling();
    }
}

// --- closing ------------------------------------------------------------------------------------

void SeasonPassRewardDisplayUI::RunOnClosedByButton() {
  // Walks a copy, as an action may add or remove entries in the list while it runs.
  for (const Callback& action : std::vector(OnClosedByButton))
    if (action) action();
}

void SeasonPassRewardDisplayUI::btnAction_close(bool isCloseButton) {
  // A press during the fade is ignored, so neither the button actions nor the currency flight are
  // run twice.
  if (m_closing) return;
  RunOnClosedByButton();
  Platform::Ref<SeasonPassRewardDisplayUI> self = this;
  // Added last, so it runs after the callbacks already queued, while the screen and its _rewards
  // still exist.
  OnClosed.push_back([self, isCloseButton] {
    if (self && isCloseButton) self->PlayCurrencies();
  });
  DestroyScreen(true);
}

// Coins and gems fly to the wallet after a claim closed with a close button; the interact
// button leads elsewhere and a preview granted nothing.
void SeasonPassRewardDisplayUI::PlayCurrencies() {
  if (!_rewards || _isPreview || !_currenciesConfig) return;
  ICurrencyRewardModal::Amounts currencies;
  for (const auto& [id, amount] : *_rewards)
    if (_currenciesConfig->IsCoinCurrency(id) || _currenciesConfig->IsGemCurrency(id)) currencies.Set(id, amount);
  // Without coins or gems the overlay is not pushed at all, as it would have nothing to play.
  if (currencies.empty()) return;
  if (ICurrencyRewardModal* modal = PushCurrencyReward()) modal->PlayCurrencies(currencies, true, std::nullopt);
}

void SeasonPassRewardDisplayUI::DestroyScreen(bool fadeOut) {
  if (fadeOut) {
    // This guard is for the fading call only. The call made when the fade ends finds m_closing
    // already set and must still go through.
    if (m_closing) return;
    m_closing = true;
    Platform::Ref<SeasonPassRewardDisplayUI> self = this;
    FadeOut([self] {
      if (self) self->DestroyScreen(false);
    });
    return;
  }
  m_closing = true;
  RunOnClosed();
  // Destroys by type instead of popping the top, because the callbacks that just ran may have
  // pushed other screens above this one.
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ActuallyDestroyScreen(StaticScreenType);
}

void SeasonPassRewardDisplayUI::RunOnClosed() {
  // Once: the callbacks may push screens that close this one again.
  std::vector<Callback> callbacks;
  // After the swap, a callback that adds to OnClosed writes to the member list and does not
  // disturb the loop.
  callbacks.swap(OnClosed);
  for (const Callback& callback : callbacks)
    if (callback) callback();
}

void SeasonPassRewardDisplayUI::PushFailedScreen(const std::string& messageTerm, Callback onClosed) {
  // Once closing has begun no error popup is queued, but the caller's callback still runs.
  if (m_closing) {
    if (onClosed) OnClosed.push_back(std::move(onClosed));
    return;
  }
  const std::string title = messageTerm.empty() ? std::string() : Platform::LocalizedString(messageTerm).ToString();
  // The popup waits in OnClosed until this screen has faded. The title is translated now and
  // captured, so nothing is read from the screen later.
  OnClosed.push_back([title, onClosed = std::move(onClosed)] {
    ScreenManager* screens = ScreenManager::Instance();
    // No popup can be shown without a manager, yet the caller still has to hear that the display
    // closed.
    if (!screens) {
      if (onClosed) onClosed();
      return;
    }
    auto ok = [onClosed] {
      // The popup is popped before the callback runs; the other way round, a screen pushed by the
      // callback would be the one removed.
      if (ScreenManager* s = ScreenManager::Instance()) s->PopScreen();
      if (onClosed) onClosed();
    };
    screens->PushScreen(ScreenType::InfoPopup,
                        std::make_shared<InfoPopupScreen::InfoPopupParam>(title, "", screens->OK.ToString(), "", ok, nullptr,
                                                                          "error", "reward_display_failed", true, false),
                        nullptr, "push");
  });
  DestroyScreen(true);
}

void SeasonPassRewardDisplayUI::btnAction_next_child() {
  if (ScrollFocusController* carousel = _scrollFocusController.Get()) carousel->FocusOnNextChild();
}

void SeasonPassRewardDisplayUI::btnAction_focus_on_index(int index) {
  if (ScrollFocusController* carousel = _scrollFocusController.Get()) carousel->FocusOnChildIndex(index);
}

void SeasonPassRewardDisplayUI::SkipToEnd() {
  if (ScrollFocusController* carousel = _scrollFocusController.Get()) carousel->FocusOnEnd();
}

// --- listener -----------------------------------------------------------------------------------

void SeasonPassRewardDisplayUI::OnRewardsClaimed(bool success, const SP::ClaimRewardsPayload&, bool,
                                                 const std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse>&) {
  // Ignores claims this screen did not start and answers that ShowRewards has already handled.
  if (!_waitingForClaimResponse) return;
  _waitingForClaimResponse = false;
  // A success only clears the flag, as the rewards themselves arrive through ShowRewards.
  if (!success) PushFailedScreen(FailedToClaimItem, nullptr);
}

}  // namespace Quillarc::UI::SeasonPass
