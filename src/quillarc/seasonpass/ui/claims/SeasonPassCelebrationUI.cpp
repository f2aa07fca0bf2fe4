/*
 * Fills the season summary once at start and then runs its opening as a coroutine, while the
 * carousel's focus decides what the interaction button does. Start saves the game's time scale,
 * sets it to 1, builds the grid from the owned rails' rewards and launches the opening; End puts
 * the saved scale back when another screen follows. OnFocusIndexChange stores whether the last
 * item is in view, and OnInteractionPressed reads that flag to choose between stepping on and
 * popping the screen. The opening's delay and tweens run on real time, so they do not depend on
 * the time scale.
 */
#include "quillarc/seasonpass/ui/claims/SeasonPassCelebrationUI.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::UI::SeasonPass {

void SeasonPassSummaryRewardSlot::SetRewardData(const std::string& itemID, std::int64_t itemCount) {
  if (ItemToWebImage* image = _itemImage.Get()) image->SetItemId(itemID);
  if (Platform::UI::Text* label = _countLabel.Get()) label->SetText(std::to_string(itemCount));
}

// An item given 50 times at level 2 and 100 times at level 5 becomes one entry of 150 for level 5,
// but 50 for level 4: the bound is inclusive. A null pass gives an empty summary, and items
// without an id are dropped.
SeasonPassCelebrationUI::Summary SeasonPassCelebrationUI::GetAllEarnableRewardsUpToLevelV2(const SP::SeasonPassDataV2* pass,
                                                                                        std::int32_t level) {
  Summary summary;
  if (!pass) return summary;
  for (const auto& [id, rail] : pass->Rails) {
    if (!rail || !rail->IsOwned) continue;
    for (const auto& slot : rail->SlotRewards) {
      if (!slot || slot->Level > level || !slot->Items) continue;
      for (const SP::RewardItem& item : *slot->Items)
        if (!item.ID.empty()) summary[item.ID] += item.Count;
    }
  }
  return summary;
}

void SeasonPassCelebrationUI::Start() {
  // Has to be read before the next line overwrites it, because End hands this value back.
  m_timeScaleBefore = Platform::Time::timeScale();
  Platform::Time::SetTimeScale(1.0f);
  auto system = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  // Without a system or a current pass the grid gets no slots, but the opening below still runs.
  if (const auto pass = system ? system->CurrentSeasonPass() : nullptr) {
    _rewardSummaryDict = GetAllEarnableRewardsUpToLevelV2(pass.get(), pass->CurrentLevel());
    if (Platform::Transform* grid = _summaryGrid.Get())
      for (const auto& [id, count] : _rewardSummaryDict)
        if (Platform::GameObject* slot = Platform::Object::Instantiate(_summarySlotTemplate, grid))
          if (auto* reward = slot->GetComponent<SeasonPassSummaryRewardSlot>()) reward->SetRewardData(id, count);
  }
  StartCoroutine(StartUpEffects());
}

// The season pass screen it was opened over holds the game's time still again; with no
// screen left the overlay has already given the time back.
void SeasonPassCelebrationUI::End(ScreenType nextScreenType) {
  if (IsClosing() && nextScreenType != ScreenType::None) Platform::Time::SetTimeScale(m_timeScaleBefore);
}

// The summary opens from the middle once the key art and its stars are in place.
Platform::Routine SeasonPassCelebrationUI::StartUpEffects() {
  if (Platform::UI::RectTransform* content = _summaryContent.Get()) content->gameObject().SetActive(false);
  const QuillarcSdk* root = QuillarcSdk::Instance();
  const bool hub = root && root->IsRegistrationApp();
  if (Platform::GameObject* stars = _hubStars.Get()) stars->SetActive(hub);
  if (Platform::GameObject* stars = _gameStars.Get()) stars->SetActive(!hub);
  if (Platform::UI::Canvas* canvas = _keyArtCanvas.Get()) canvas->SetOverrideSorting(hub);
  co_await Platform::WaitForNextFrame{};
  // A ray makes a full turn in 15 seconds at constant speed. FastBeyond360 is needed because 360
  // degrees is the same orientation as 0, and the loop count of -1 repeats the turn without end.
  for (const auto& ray : _lightRays)
    if (Platform::UI::Image* image = ray.Get())
      Platform::Tweening::DOLocalRotate(image->transform(), {0.0f, 0.0f, 360.0f}, LightRayTurnSeconds,
                                        Platform::Tweening::RotateMode::FastBeyond360)
          .SetEase(Platform::Tweening::Ease::Linear)
          .SetLoops(-1)
          .SetUpdate(true);
  if (Platform::UI::RectTransform* content = _summaryContent.Get()) content->gameObject().SetActive(true);
  Platform::UI::RectTransform* viewport = _summaryViewport.Get();
  // With a viewport stretched over a summary 400 high, half is 200, and the offsets 200 and -200
  // meet in the middle and leave nothing visible. The tween below brings both to 0.
  const float half = _rewardSummary ? _rewardSummary->rect().height / 2.0f : 0.0f;
  if (viewport) {
    viewport->SetOffsetMin({viewport->offsetMin().x, half});
    viewport->SetOffsetMax({viewport->offsetMax().x, -half});
  }
  co_await Platform::WaitForSecondsRealtime{SummaryOpenDelay};
  if (hub) {
    if (Platform::GameObject* stars = _hubStars.Get()) stars->SetActive(true);
  } else {
    OnPlayGameStars.Invoke();
  }
  if (!viewport) co_return;
  // The tween can outlive the viewport, so its setter tests a Ref instead of keeping the raw
  // pointer.
  Platform::Ref<Platform::UI::RectTransform> ref = viewport;
  // Getter and setter share this value on the heap, because the coroutine's locals are gone while
  // the tween still runs.
  auto edge = std::make_shared<float>(half);
  Platform::Tweening::Tween::To([edge] { return *edge; },
                                [ref, edge](float v) {
                                  *edge = v;
                                  if (!ref) return;
                                  ref->SetOffsetMin({ref->offsetMin().x, v});
                                  ref->SetOffsetMax({ref->offsetMax().x, -v});
                                },
                                0.0f, SummaryOpenDuration)
      .SetUpdate(true);
}

// Focus on the second item, index 1, starts the delayed rank feedback. With three items, index 2
// is the last one and turns the button into the closing one; without a carousel no index counts as
// last.
void SeasonPassCelebrationUI::OnFocusIndexChange(int childIndex) {
  if (childIndex == 1) StartCoroutine(PlayRankFeedbackAfter(RankFeedbackDelay));
  const ScrollFocusController* carousel = _carousel.Get();
  m_lastItemInView = carousel && carousel->ItemCount() == childIndex + 1;
  UpdateInteractionButton(m_lastItemInView);
}

Platform::Routine SeasonPassCelebrationUI::PlayRankFeedbackAfter(float seconds) {
  co_await Platform::WaitForSecondsRealtime{seconds};
  OnPlayRankFeedback.Invoke();
}

void SeasonPassCelebrationUI::UpdateInteractionButton(bool isLastIndex) {
  if (Platform::UI::Text* label = _interactionLabel.Get()) label->SetText((isLastIndex ? _closeText : _nextText).ToString());
}

// Until OnFocusIndexChange has reported the last item the flag is false, so a press moves the
// carousel on and does not close the screen.
void SeasonPassCelebrationUI::OnInteractionPressed() {
  if (m_lastItemInView) {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
    return;
  }
  if (ScrollFocusController* carousel = _carousel.Get()) carousel->FocusOnNextChild();
}

// Reads _MaxLevelReached at the moment of the call, so a later change of it shows only after
// another call.
void SeasonPassCelebrationUI::UpdateMaxLevelLabel() {
  Platform::UI::Text* label = _levelReachedLabel.Get();
  if (!label) return;
  label->SetText(_MaxLevelReached.empty() ? std::string("Woah! Look how high you reached!")
                                          : Framework::FormatComposite(_levelReachedText.ToString(), _MaxLevelReached));
}

}  // namespace Quillarc::UI::SeasonPass
