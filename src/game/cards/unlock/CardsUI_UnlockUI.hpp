#pragma once
// The panel that hosts the pack opening, an overlay screen of the services layer: each start
// makes a fresh sequence from its template, links the buttons to it, shows what it draws and
// opens the pack; it shows the loading indicator until the pack's pictures are in, and
// closes, destroying the sequence and leaving the screen, when the player leaves. Inside the
// services layer (IsInSDK, set by the first-time flow) the collection and next-pack buttons
// are not offered and the run ends by itself. The panel's buttons sit in two rows: the ways
// through and out of the run, and the options on the card being viewed.

#include <functional>
#include <string>

#include "game/cards/Cards.hpp"
#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace CardCollection {

class CardsUI_UnlockUI : public Quillarc::SDKScreen {
 public:
  // The panel's flags and pack, one set per engine: they describe the last panel of the
  // device that started or closed.
  static bool& InPackUnlockScreen();
  static bool& IsInSDK();
  static bool& WaitingOnNextPackRestart();
  static ItemPtr& CardPack();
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
  // Fades the indicator in (from nothing) or out over half a second.
  void ShowLoadingIndicator(bool show);
  void HideButtons();
  // The card now being viewed: both rows show, and the burn reward is off until asked for.
  void ResetButtonStates(const ItemPtr& currentCard);
  void UnlockPackFinished(bool collection);
  // The format of the packs-left text; its {0} is the count.
  void SetCardPacksRemainingTitle(std::string title) { _cardPacksRemainingTitle = std::move(title); }

  CardsUI_UnlockAnimation* Sequence() const { return _unlockAnimationLogic.Get(); }
  bool LoadingIndicatorShown() const noexcept { return _loadingIndicatorShown; }
  Platform::UI::Button* CollectCardsButton() const { return _collectCardsButton.Get(); }
  Platform::UI::Button* BackButton() const { return _backButton.Get(); }
  Platform::UI::Button* GoToCollectionButton() const { return _goToCollectionButton.Get(); }
  Platform::UI::Button* GoToNextPackButton() const { return _goToNextPackButton.Get(); }
  Platform::UI::Button* GoToGridButton() const { return _goToGridButton.Get(); }
  Platform::UI::Text* TapToFlipText() const { return _tapToFlipText.Get(); }
  Platform::FeedbackPlayer* TapToFlipFeedback() const { return _TapToFlipFeedback.Get(); }
  Platform::UI::Text* CardPacksRemainingText() const { return _cardPacksRemainingText.Get(); }
  Platform::UI::CanvasGroup* LoadingIndicator() const { return _LoadingIndicator.Get(); }
  Platform::UI::Button* CloseButton() const { return _closeBtn.Get(); }
  Platform::GameObject* CardsLeftContainer() const { return _cardsLeftTransform.Get(); }
  Platform::GameObject* ButtonOptionsRow() const { return _buttonOptionsParent.Get(); }
  Platform::GameObject* CollectionButtonRow() const { return _collectionButtonRowParent.Get(); }
  Quillarc::WebImage* BurnReward() const { return _burnReward.Get(); }
  // Shows what the sequence's camera draws.
  Platform::UI::RawImage* UnlockView() const { return _unlockView.Get(); }
  const ItemPtr& CurrentViewedCard() const noexcept { return _currentViewedCard; }

 private:
  Platform::UI::Button* MakeButton(Platform::GameObject& row, const char* name, Platform::Vector2 size,
                                   Platform::Vector2 position, const char* label);
  void DestroySequence();

  Template _cardDisplayTemplate;
  Platform::Ref<CardsUI_UnlockAnimation> _unlockAnimationLogic;
  Platform::Ref<Platform::UI::Button> _backButton, _closeBtn, _collectCardsButton, _goToCollectionButton, _goToGridButton,
      _goToNextPackButton;
  // The hint to tap a card to turn it, handed to each sequence.
  Platform::Ref<Platform::UI::Text> _tapToFlipText;
  Platform::Ref<Platform::FeedbackPlayer> _TapToFlipFeedback;
  Platform::Ref<Platform::GameObject> _cardsLeftTransform;
  Platform::Ref<Platform::UI::Text> _cardsLeftTxt;
  Platform::Ref<Quillarc::WebImage> _burnReward;
  Platform::Ref<Platform::UI::Text> _cardPacksRemainingText;
  Platform::Ref<Platform::UI::CanvasGroup> _LoadingIndicator;
  Platform::Ref<Platform::UI::RawImage> _unlockView;
  std::string _cardPacksRemainingTitle = "{0} packs left";
  Platform::Ref<Platform::GameObject> _buttonOptionsParent, _collectionButtonRowParent;
  ItemPtr _currentViewedCard;
  bool _loadingIndicatorShown = false;
  Platform::EventHandle _manualStart;
  Platform::EventHandle _leaveSubscription;
  bool _leaveSubscribed = false;
};

}  // namespace CardCollection
