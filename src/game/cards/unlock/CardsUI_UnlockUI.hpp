#pragma once
// The panel that hosts the pack opening: each start makes a fresh sequence from its
// template, links the buttons to it and opens the pack; it shows the loading indicator until
// the pack's pictures are in, and closes, destroying the sequence, when the player leaves.
// Inside the services layer (IsInSDK, set by the first-time flow) the collection and
// next-pack buttons are not offered and the run ends by itself.

#include <functional>
#include <string>

#include "game/cards/Cards.hpp"
#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace CardCollection {

class CardsUI_UnlockUI : public Platform::Behaviour {
 public:
  static bool InPackUnlockScreen;
  static bool IsInSDK;
  static bool WaitingOnNextPackRestart;
  static ItemPtr CardPack;
  static Platform::Event<>& OnManualStartRequest();

  // Builds one sequence under the given parent.
  using Template = std::function<CardsUI_UnlockAnimation*(Platform::Transform& parent)>;

  void Awake() override;
  void OnEnable() override { StartUnlockUI(); }
  void OnDestroy() override;

  void SetTemplate(Template cardDisplayTemplate) { _cardDisplayTemplate = std::move(cardDisplayTemplate); }

  void StartUnlockUI();
  void CloseUnlockScreen(const std::string& error);
  void ResetUnlockScreen(const std::string& error);
  void ShowLoadingIndicator(bool show) { _loadingIndicatorShown = show; }
  void HideButtons() { _buttonRowsShown = false; }
  void UnlockPackFinished(bool collection);

  CardsUI_UnlockAnimation* Sequence() const { return _unlockAnimationLogic.Get(); }
  bool LoadingIndicatorShown() const noexcept { return _loadingIndicatorShown; }
  Platform::UI::Button* CollectCardsButton() const { return _collectCardsButton.Get(); }
  Platform::UI::Button* BackButton() const { return _backButton.Get(); }
  Platform::UI::Button* GoToCollectionButton() const { return _goToCollectionButton.Get(); }
  Platform::UI::Button* GoToNextPackButton() const { return _goToNextPackButton.Get(); }
  Platform::UI::Button* GoToGridButton() const { return _goToGridButton.Get(); }
  Platform::UI::Text* TapToFlipText() const { return _tapToFlipText.Get(); }
  Platform::FeedbackPlayer* TapToFlipFeedback() const { return _TapToFlipFeedback.Get(); }
  // Raised when the panel leaves the screen.
  Platform::Event<> OnClosed;

 private:
  Platform::UI::Button* MakeButton(const char* name);

  Template _cardDisplayTemplate;
  Platform::Ref<CardsUI_UnlockAnimation> _unlockAnimationLogic;
  Platform::Ref<Platform::UI::Button> _backButton, _closeBtn, _collectCardsButton, _goToCollectionButton, _goToGridButton,
      _goToNextPackButton;
  // The hint to tap a card to turn it, handed to each sequence.
  Platform::Ref<Platform::UI::Text> _tapToFlipText;
  Platform::Ref<Platform::FeedbackPlayer> _TapToFlipFeedback;
  bool _loadingIndicatorShown = false;
  bool _buttonRowsShown = false;
  Platform::EventHandle _manualStart;
  Platform::EventHandle _leaveSubscription;
  bool _leaveSubscribed = false;
};

}  // namespace CardCollection
