/*
 * Drives one tappable season pass slot from its bound flags to a claim and its answer. The flag
 * setters queue an icon update for the end of the frame, and some also choose an animation; the
 * enable and disable hooks carry both over a time when the object is off. Claim registers the slot
 * as a listener, sends the request and opens the reward display, and OnRewardsClaimed matches the
 * answer to this slot, ends the claim and passes the result on. The first-time flow can raise the
 * slot with a highlight, which starting a claim takes away.
 */
#include "quillarc/seasonpass/ui/claims/SeasonPassSlotRewardClaimUI.hpp"

#include "kit/audio/AudioManager.hpp"
#include "kit/databinding/BindableMembers.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"
#include "quillarc/seasonpass/system/SeasonPassStorage.hpp"
#include "quillarc/seasonpass/system/SeasonPassSystemV2.hpp"
#include "quillarc/seasonpass/ui/SeasonPassScreenUI.hpp"
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardDisplayUI.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

using RewardMap = SeasonPassRewardDisplayUI::RewardMap;

// The slot's items summed per id; items without an id give nothing.
std::shared_ptr<RewardMap> RewardList(const SP::SeasonPassSlotRewardV2& slot) {
  // Entries of 5 and 10 for the same id give 15. The result is not null even for a slot without
  // items, which keeps it apart from the null map that OnRewardsClaimed passes on for a failed
  // claim.
  auto rewards = std::make_shared<RewardMap>();
  if (slot.Items)
    for (const SP::RewardItem& item : *slot.Items)
      if (!item.ID.empty()) (*rewards)[item.ID] += static_cast<std::int32_t>(item.Count);
  return rewards;
}

// Returns null without a screen manager or when the display cannot be found after the push, so
// callers have to test the result.
SeasonPassRewardDisplayUI* PushRewardDisplay() {
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens) return nullptr;
  screens->PushScreen(ScreenType::SeasonPassRewardDisplay, nullptr, nullptr, "push");
  bool active = false;
  return screens->GetScreen<SeasonPassRewardDisplayUI>(ScreenType::SeasonPassRewardDisplay, active);
}

void PushClaimFailedPopup() {
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens) return;
  // Looks the manager up again when the button is pressed, since the one used for the push may be
  // gone by then.
  auto ok = [] {
    if (ScreenManager* s = ScreenManager::Instance()) s->PopScreen();
  };
  screens->PushScreen(ScreenType::InfoPopup,
                      std::make_shared<InfoPopupScreen::InfoPopupParam>(
                          Platform::LocalizedString(SeasonPassSlotRewardClaimUI::FailedToClaimItem).ToString(), "",
                          screens->OK.ToString(), "", ok, nullptr, "error", "reward_display_failed", true, false),
                      nullptr, "push");
}

}  // namespace

void SeasonPassSlotRewardClaimUI::RegisterBindableMembers() {
  using M = Tessarine::DataBinding::BindableMembers;
  using W = SeasonPassSlotRewardClaimUI;
  M::Register<W>("SeasonPassSlotRewardClaimUI",
                 {M::Property("SlotReward", &W::SlotReward, &W::SetSlotReward),
                  M::Property("IsClaimed", &W::IsClaimed, &W::SetIsClaimed),
                  M::Property("IsOwned", &W::IsOwned, &W::SetIsOwned),
                  M::Property("IsLocked", &W::IsLocked, &W::SetIsLocked),
                  M::Property("CanClaim", &W::CanClaim, &W::SetCanClaim)});
}

// Searched for on each call and not kept, so the result can be null and has to be tested.
SeasonPassScreenUI* SeasonPassSlotRewardClaimUI::Screen() {
  ScreenManager* screens = ScreenManager::Instance();
  bool active = false;
  return screens ? screens->GetScreen<SeasonPassScreenUI>(ScreenType::SeasonPassScreen, active) : nullptr;
}

// --- life cycle ---------------------------------------------------------------------------------

void SeasonPassSlotRewardClaimUI::Start() {
  if (Platform::UI::Button* button = _button.Get()) {
    Platform::Ref<SeasonPassSlotRewardClaimUI> self = this;
    button->onClick().Add([self] {
      if (self) self->Claim();
    });
  }
}

void SeasonPassSlotRewardClaimUI::OnEnable() {
  if (Platform::UI::Button* button = _button.Get()) button->transform().SetLocalScale(Platform::Vector3::one);
  // A look that was cut off by the disable shows its last frame.
  if (Platform::Animator* animator = _animator.Get(); animator && m_disabledAnimation) {
    animator->SetEnabled(true);
    // Normalized time 1 is the end of the animation, so the finished pose appears without a
    // replay. Clearing the stored state afterwards keeps the next enable from doing this again.
    animator->Play(AnimationNames[static_cast<std::size_t>(*m_disabledAnimation)], 0, 1.0f);
    m_disabledAnimation.reset();
  }
  // An update queued while the object was inactive got no coroutine, and one is started for it
  // here.
  if (m_iconUpdateQueued) StartCoroutine(UpdateIconsAtEndOfFrame());
}

void SeasonPassSlotRewardClaimUI::OnDisable() {
  // Update switches the animator off when a state has finished, so one that is still enabled here
  // was cut off midway and has to be remembered.
  if (Platform::Animator* animator = _animator.Get(); animator && animator->enabled()) {
    m_disabledAnimation = m_currentAnimation;
    animator->SetEnabled(false);
  }
  // Removes the listener and makes the button usable again, so neither is left over from the claim
  // when the slot returns.
  if (m_claiming) EndClaiming();
}

void SeasonPassSlotRewardClaimUI::OnDestroy() {
  // EndClaiming resets m_system, so this acts only on a claim that is still open.
  if (m_system) m_system->RemoveListener(this);
}

void SeasonPassSlotRewardClaimUI::Update() {
  Platform::Animator* animator = _animator.Get();
  if (!animator || !animator->enabled() || !m_currentAnimation) return;
  const auto info = animator->GetCurrentAnimatorStateInfo(0);
  // The name is tested as well because the state info can still describe the previous state, whose
  // time may already have passed 1.
  if (info.IsName(AnimationNames[static_cast<std::size_t>(*m_currentAnimation)]) && info.normalizedTime >= 1.0f)
    animator->SetEnabled(false);
}

// --- flags, icons, animations -------------------------------------------------------------------

void SeasonPassSlotRewardClaimUI::SetSlotReward(std::shared_ptr<SP::SeasonPassSlotRewardV2> slot) {
  if (slot == m_slotReward) return;
  // The answer is matched against m_slotReward, so a claim begun for the old slot cannot be
  // carried over to the new one.
  if (m_claiming) EndClaiming();
  m_slotReward = std::move(slot);
}

void SeasonPassSlotRewardClaimUI::SetIsClaimed(bool value) {
  if (m_isClaimed == value) return;
  m_isClaimed = value;
  QueueIconUpdate();
}

void SeasonPassSlotRewardClaimUI::SetIsOwned(bool value) {
  if (m_isOwned == value) return;
  const bool hadValue = m_isOwned.has_value();
  m_isOwned = value;
  QueueIconUpdate();
  // The first write sets a starting value and updates the icon; an animation plays only for a
  // later change.
  if (!hadValue || !_animator) return;
  // Reads the lock flag as it stands at this moment: a slot that becomes owned plays PremiumOwning
  // while still locked and PremiumUnlocking otherwise.
  if (!value)
    Play(AnimationState::Idle);
  else
    Play(IsLocked() ? AnimationState::PremiumOwning : AnimationState::PremiumUnlocking);
}

void SeasonPassSlotRewardClaimUI::SetIsLocked(bool value) {
  if (m_isLocked == value) return;
  const bool hadValue = m_isLocked.has_value();
  m_isLocked = value;
  QueueIconUpdate();
  if (!hadValue || !_animator) return;
  // Unlocking is played for an owned slot alone; one that is not owned goes to Idle even when its
  // lock opens.
  Play(value || !IsOwned() ? AnimationState::Idle : AnimationState::Unlocking);
}

void SeasonPassSlotRewardClaimUI::SetCanClaim(bool value) {
  if (m_canClaim == value) return;
  m_canClaim = value;
  QueueIconUpdate();
}

// Several flags changed in one frame lead to a single icon update. On an inactive object the
// queued mark stays set, and OnEnable picks it up.
void SeasonPassSlotRewardClaimUI::QueueIconUpdate() {
  if (m_iconUpdateQueued) return;
  m_iconUpdateQueued = true;
  if (gameObject().activeInHierarchy() && enabled()) StartCoroutine(UpdateIconsAtEndOfFrame());
}

Platform::Routine SeasonPassSlotRewardClaimUI::UpdateIconsAtEndOfFrame() {
  co_await Platform::WaitForEndOfFrame{};
  // Tested again because another coroutine may have done the update already, which clears the
  // mark.
  if (m_iconUpdateQueued) UpdateIcons();
}

void SeasonPassSlotRewardClaimUI::UpdateIcons() {
  m_iconUpdateQueued = false;
  Platform::GameObject* shown = nullptr;
  // The first match wins, so a claimed slot shows its claimed icon even if it is not owned, and a
  // claimable one shows the tapper even if it is locked. An owned slot with no other flag set
  // shows no icon.
  if (IsClaimed())
    shown = _claimedIcon.Get();
  else if (!IsOwned())
    shown = _notOwnedIcon.Get();
  else if (CanClaim())
    shown = _tapperIcon.Get();
  else if (IsLocked())
    shown = _lockedIcon.Get();
  for (const auto& icon : {_claimedIcon, _notOwnedIcon, _tapperIcon, _lockedIcon})
    if (Platform::GameObject* o = icon.Get()) o->SetActive(o == shown);
}

Platform::GameObject* SeasonPassSlotRewardClaimUI::ShownIcon() const {
  for (const auto& icon : {_claimedIcon, _notOwnedIcon, _tapperIcon, _lockedIcon})
    if (Platform::GameObject* o = icon.Get(); o && o->activeSelf()) return o;
  return nullptr;
}

void SeasonPassSlotRewardClaimUI::Play(AnimationState state) {
  Platform::Animator* animator = _animator.Get();
  if (!animator) return;
  m_currentAnimation = state;
  // Has to be enabled before playing, because Update turns the animator off after a finished
  // state.
  animator->SetEnabled(true);
  animator->Play(AnimationNames[static_cast<std::size_t>(state)], 0, 0.0f);
}

// --- the claim ----------------------------------------------------------------------------------

void SeasonPassSlotRewardClaimUI::Claim() {
  // 1.-2.
  if (!m_slotReward || m_slotReward->IsClaimed) return;
  if (_clickSound) _clickSound->Play(Tessarine::Audio::AudioManager::Instance(), transform().position());
  std::shared_ptr<RewardMap> rewards = RewardList(*m_slotReward);
  // A slot that cannot be claimed shows what it will give.
  if (!m_slotReward->CanClaim) {
    if (SeasonPassRewardDisplayUI* display = PushRewardDisplay()) display->ShowRewards(rewards, true, nullptr);
    return;
  }
  // 4.-5.
  if (m_activeDisplay) return;
  // The listener must be in place before the request, as the answer can arrive while
  // ClaimRewardsAsync is still running.
  StartClaiming();
  auto system = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  const auto pass = system ? system->CurrentSeasonPass() : nullptr;
  if (pass) {
    SP::ClaimRewardsPayload payload(pass->Id());
    payload.AddReward(m_slotReward->RailID, m_slotReward->Level);
    // The screen's back button rests until the claim's answer, which may come at once.
    if (SeasonPassScreenUI* screen = Screen()) screen->DisableBackButtonInputOnClaim();
    // m_claiming is read after the call on purpose: if the answer has already come, the claim is
    // over and no display must be opened to wait for it.
    if (system->ClaimRewardsAsync(payload, false) && m_claiming) {
      if (SeasonPassRewardDisplayUI* display = PushRewardDisplay()) {
        m_activeDisplay = display;
        std::weak_ptr<SP::ISeasonPassSystemV2> weak = system;
        // Held by its own shared pointer, so the handler still names the claimed slot if
        // m_slotReward changes before the display closes.
        auto slot = m_slotReward;
        display->OnClosedByButton.push_back([weak, slot] {
          auto s = weak.lock();
          if (SP::SeasonPassStorage* storage = s ? s->Storage() : nullptr) storage->RemoveCancelledClaimRewards({slot});
        });
        display->PrepareClaimRewards(rewards, nullptr);
      }
      return;
    }
    // Answered at once (a refusal reports its failure event before it returns).
    if (!m_claiming) return;
  }
  // Reached when there is no current pass, or when the request was turned down without an event
  // that ended the claim.
  EndClaiming();
  PushClaimFailedPopup();
}

// The button stays off until EndClaiming, so a second tap cannot start another claim in between.
void SeasonPassSlotRewardClaimUI::StartClaiming() {
  m_claiming = true;
  m_system = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (m_system) m_system->AddListener(this);
  if (Platform::UI::Button* button = _button.Get()) button->SetInteractable(false);
  SetHighlighted(false);
}

void SeasonPassSlotRewardClaimUI::EndClaiming() {
  m_claiming = false;
  // The listener is removed before the pointer is reset, since the removal needs it.
  if (m_system) m_system->RemoveListener(this);
  m_system.reset();
  if (Platform::UI::Button* button = _button.Get()) button->SetInteractable(true);
}

void SeasonPassSlotRewardClaimUI::OnGetCurrentSeasonPass(bool, const std::shared_ptr<const SP::SeasonPassDataV2>&) {
  // A refreshed pass can show that the slot is no longer claimable. With no display waiting for an
  // answer, the claim is given up here and the button works again.
  if (m_claiming && m_slotReward && !m_slotReward->CanClaim && !m_activeDisplay) EndClaiming();
}

void SeasonPassSlotRewardClaimUI::OnRewardsClaimed(bool success, const SP::ClaimRewardsPayload& payload, bool,
                                                   const std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse>& response) {
  if (!m_claiming || !m_slotReward) return;
  const auto* levels = payload.ClaimRewards.Get(m_slotReward->RailID);
  // Answers to other slots' claims arrive here too, so the payload must name this slot's rail and
  // level. A slot at level 7 ignores an answer that lists levels 3 and 5 for its rail.
  if (!levels || std::find(levels->begin(), levels->end(), m_slotReward->Level) == levels->end()) return;
  EndClaiming();
  SeasonPassRewardDisplayUI* display = m_activeDisplay.Get();
  // Cleared before the result is shown, because Claim refuses to start while it is set.
  m_activeDisplay = nullptr;
  // The display may close after the season pass screen is gone, so the callback holds a Ref and
  // tests it.
  Platform::Ref<SeasonPassScreenUI> screen = Screen();
  auto onClosed = [screen] {
    if (SeasonPassScreenUI* s = screen.Get()) s->OnRewardDisplayClosed();
  };
  if (!display) return;
  auto system = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  // The display is destroyed here without a press of its button, so its OnClosedByButton actions
  // are run by hand to clear the stored notice. The loop goes over a copy, which stays valid if an
  // action changes the list.
  if (success && response && response->HasRewards() && system && payload.ShouldSkipRewardDisplay(*system)) {
    // The first-time flow shows its reward itself.
    for (const auto& action : std::vector(display->OnClosedByButton))
      if (action) action();
    // Added before DestroyScreen, so that it is in place when the display closes.
    display->OnClosed.push_back(onClosed);
    display->DestroyScreen(true);
    return;
  }
  // A success without rewards falls through to the null map below, the same as a failure.
  if (success && response && response->HasRewards()) {
    auto granted = response->RewardedCurrenciesAndItems();
    display->ShowRewards(granted ? std::make_shared<RewardMap>(std::move(*granted)) : std::make_shared<RewardMap>(), false,
                         onClosed);
    return;
  }
  display->ShowRewards(nullptr, false, onClosed);
}

// --- activation, first-time flow, highlight, pulse ----------------------------------------------

bool SeasonPassSlotRewardClaimUI::IsActivated() const {
  const Platform::UI::Button* button = _button.Get();
  return button && button->gameObject().activeInHierarchy();
}

void SeasonPassSlotRewardClaimUI::SetActivator(bool active) {
  if (Platform::UI::Button* button = _button.Get()) button->gameObject().SetActive(active);
}

// The result tells whether the slot qualifies for the flow, not whether it was highlighted: it is
// also true when highlight is false or the system has no first-time reward to claim.
bool SeasonPassSlotRewardClaimUI::CheckFirstTimeFlow(bool highlight) {
  using System = Framework::Systems::SeasonPass::SeasonPassSystemV2;
  if (!m_slotReward || !_canHighlight || !m_slotReward->CanClaim) return false;
  // The first-time-flow reward's rail takes part only at its level.
  const auto railType = m_slotReward->Id().IsPremium() ? SP::SeasonPassRailV2::RailType::Premium : SP::SeasonPassRailV2::RailType::Free;
  if (railType == System::FirstTimeFlowRewardRailType &&
      m_slotReward->Level != System::FirstTimeFlowRewardLevel)
    return false;
  auto system = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (highlight && system && system->ClaimableFirstTimeFlowReward()) SetHighlighted(true);
  return true;
}

void SeasonPassSlotRewardClaimUI::SetHighlighted(bool highlighted) {
  if (!_canHighlight || m_highlighted == highlighted) return;
  if (highlighted) {
    if (!m_slotReward) return;
    // The screen is asked first, so a refusal leaves the slot without any added component. When
    // there is no screen, the slot is highlighted without an overlay.
    if (SeasonPassScreenUI* screen = Screen(); screen && !screen->SetHighlightOverlay(true, m_slotReward->Level)) return;
    auto& canvas = gameObject().AddComponent<Platform::UI::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(HighlightSortingOrder);
    // A canvas nested in another needs a raycaster of its own, or taps would not reach the raised
    // slot.
    gameObject().AddComponent<Platform::UI::GraphicRaycaster>();
    m_highlighted = true;
    return;
  }
  if (SeasonPassScreenUI* screen = Screen()) screen->SetHighlightOverlay(false);
  // Removed before the canvas, in the reverse order of adding, because the raycaster works on the
  // canvas of its object.
  if (auto* raycaster = GetComponent<Platform::UI::GraphicRaycaster>()) Platform::Object::Destroy(raycaster);
  if (auto* canvas = GetComponent<Platform::UI::Canvas>()) Platform::Object::Destroy(canvas);
  m_highlighted = false;
}

void SeasonPassSlotRewardClaimUI::ScrollFocus() {
  Platform::UI::CanvasGroup* group = _scrollFocusGroup.Get();
  // An active group means that a pulse is still running, so a further call is ignored. The
  // sequence's last callback switches the group off and thereby allows the next pulse.
  if (!group || group->gameObject().activeSelf()) return;
  group->SetAlpha(0.0f);
  group->gameObject().SetActive(true);
  Platform::Ref<Platform::UI::CanvasGroup> ref = group;
  Platform::Tweening::Sequence::Create()
      .Append(Platform::Tweening::DOFade(*group, ScrollFocusAlpha, ScrollFocusFadeInDuration).SetEase(Platform::Tweening::Ease::OutQuad))
      .AppendInterval(ScrollFocusHoldDuration)
      .Append(Platform::Tweening::DOFade(*group, 0.0f, ScrollFocusFadeOutDuration).SetEase(Platform::Tweening::Ease::InQuad))
      .AppendCallback([ref] {
        if (ref) ref->gameObject().SetActive(false);
      })
      .SetUpdate(true);
}

// Applies the claimed flag as it stands at the call; a later change of the flag does not alter the
// alpha by itself.
void SeasonPassSlotRewardClaimUI::CheckAlreadyClaimedState() {
  if (Platform::UI::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(IsClaimed() ? 0.55f : 1.0f);
}

}  // namespace Quillarc::UI::SeasonPass
