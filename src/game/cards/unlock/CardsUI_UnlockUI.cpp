/*
 * Builds the pack-opening panel's widgets in code and runs one pack-opening sequence at a time
 * inside it. A start, from the screen being enabled or from the manual start event, resets the
 * widgets, makes a sequence from the template, links the buttons to it, puts its render texture on
 * the view and then opens the pack. Leaving destroys the sequence and pops the screen, while a
 * reset just marks the sequence so that the next start replaces it. The flags and the pack live in
 * state shared per engine, so they outlast a single panel.
 */
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"

#include "platform/engine/ui/UITweenShortcuts.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace CardCollection {

namespace {

// The static accessors below return references into this struct, so a write through one of them is
// seen by all panels of the same engine.
struct PanelState {
  bool inPackUnlockScreen = false;
  bool isInSDK = false;
  bool waitingOnNextPackRestart = false;
  ItemPtr cardPack;
  Platform::Event<> onManualStartRequest;
};

const Platform::EngineLocal<PanelState> s_panel;

}  // namespace

bool& CardsUI_UnlockUI::InPackUnlockScreen() { return s_panel.Get().inPackUnlockScreen; }
bool& CardsUI_UnlockUI::IsInSDK() { return s_panel.Get().isInSDK; }
bool& CardsUI_UnlockUI::WaitingOnNextPackRestart() { return s_panel.Get().waitingOnNextPackRestart; }
ItemPtr& CardsUI_UnlockUI::CardPack() { return s_panel.Get().cardPack; }
Platform::Event<>& CardsUI_UnlockUI::OnManualStartRequest() { return s_panel.Get().onManualStartRequest; }

// The button starts inactive, and one placed in a row needs both itself and that row active to be
// seen. Switching a row on therefore brings back just the buttons already enabled in it.
Platform::UI::Button* CardsUI_UnlockUI::MakeButton(Platform::GameObject& row, const char* name, Platform::Vector2 size,
                                                  Platform::Vector2 position, const char* label) {
  Platform::UI::Button& button = SKV::UI::TemplateParts::AddButton(row, name, size, position, label);
  button.gameObject().SetActive(false);
  return &button;
}

// The panel as the editor lays it out over the whole screen: the run's buttons and the
// packs-left text in one row, the viewed card's options in the other, each placed from the
// screen's middle.
void CardsUI_UnlockUI::Awake() {
  using namespace SKV::UI::TemplateParts;
  Platform::GameObject& view = Child(gameObject(), "UnlockView");
  _unlockView = &view.AddComponent<Platform::UI::RawImage>();
  // The view covers the whole panel, so it is taken out of hit testing and does not catch touches
  // itself.
  _unlockView->SetRaycastTarget(false);
  Platform::GameObject& ways = Child(gameObject(), "CollectionButtonRow");
  _collectionButtonRowParent = &ways;
  ways.SetActive(false);
  _backButton = MakeButton(ways, "BackButton", {160.0f, 120.0f}, {-800.0f, 440.0f}, "Back");
  // Parented to the panel and not to a row, so HideButtons leaves it as it is.
  _closeBtn = MakeButton(gameObject(), "CloseButton", {120.0f, 120.0f}, {820.0f, 440.0f}, "X");
  _collectCardsButton = MakeButton(ways, "CollectCardsButton", {420.0f, 110.0f}, {0.0f, -420.0f}, "Collect");
  _goToCollectionButton = MakeButton(ways, "GoToCollectionButton", {420.0f, 110.0f}, {0.0f, -145.0f}, "Collection");
  _goToGridButton = MakeButton(ways, "GoToGridButton", {120.0f, 120.0f}, {820.0f, -420.0f}, "#");
  _goToNextPackButton = MakeButton(ways, "GoToNextPackButton", {420.0f, 110.0f}, {560.0f, -420.0f}, "Next pack");
  _cardPacksRemainingText = &AddText(ways, "CardPacksRemainingText", {420.0f, 60.0f}, {560.0f, -340.0f});
  _cardPacksRemainingText->gameObject().SetActive(false);
  Platform::GameObject& options = Child(gameObject(), "ButtonOptions");
  _buttonOptionsParent = &options;
  options.SetActive(false);
  _burnReward = &Child(options, "BurnReward", {160.0f, 160.0f}, {-560.0f, -420.0f}).AddComponent<Quillarc::WebImage>();
  Platform::GameObject& cardsLeft = Child(gameObject(), "CardsLeft", {300.0f, 80.0f}, {0.0f, 440.0f});
  _cardsLeftTransform = &cardsLeft;
  _cardsLeftTxt = &AddText(cardsLeft, "CardsLeftText");
  // The hint waits hidden in its own holder, which each sequence places for the screen's shape.
  Platform::GameObject& hint = SKV::UI::TemplateParts::Child(gameObject(), "TapToFlipHint", {900.0f, 120.0f}, {0.0f, 0.0f});
  hint.SetActive(false);
  _tapToFlipText = &SKV::UI::TemplateParts::AddText(hint, "TapToFlipText", "Tap a card to turn it");
  _tapToFlipText->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  // Made under the panel and not under the hint's holder, which is inactive at this point.
  _TapToFlipFeedback = &Platform::GameObject::Create("TapToFlipFeedback", transform()).AddComponent<Platform::FeedbackPlayer>();
  Platform::GameObject& loading = Child(gameObject(), "LoadingIndicator", {300.0f, 80.0f}, {0.0f, 0.0f});
  _LoadingIndicator = &loading.AddComponent<Platform::UI::CanvasGroup>();
  AddText(loading, "LoadingText", "Loading...");
  loading.SetActive(false);
  // Added before the sequence's own, so the panel closes first.
  _backButton->onClick().Add([this] { CloseUnlockScreen(""); });
  _goToCollectionButton->onClick().Add([this] { CloseUnlockScreen(""); });
  _manualStart = OnManualStartRequest().Add([this] { StartUnlockUI(); });
}

void CardsUI_UnlockUI::OnDestroy() {
  // Both events outlive the panel and their handlers capture a bare this, so a handler left behind
  // would run on a destroyed panel.
  OnManualStartRequest().Remove(_manualStart);
  if (_leaveSubscribed) CardsUI_UnlockAnimation::OnLeaveButtonPressed().Remove(_leaveSubscription);
  _leaveSubscribed = false;
}

void CardsUI_UnlockUI::StartUnlockUI() {
  Platform::Console::Log("[CardOpening] Begin of CardsUI_UnlockUI");
  WaitingOnNextPackRestart() = false;
  InPackUnlockScreen() = true;
  for (Platform::UI::Button* button : {_goToCollectionButton.Get(), _backButton.Get(), _collectCardsButton.Get(),
                                       _goToNextPackButton.Get()})
    if (button) {
      button->gameObject().SetActive(false);
      // Puts the scale back to one, so that scaling left by an earlier run does not carry over.
      button->transform().SetLocalScale(Platform::Vector3::one);
    }
  if (Platform::UI::Text* left = _cardPacksRemainingText.Get()) {
    left->gameObject().SetActive(false);
    // The text goes back to the raw format with its {0} not yet filled, which is why it is hidden
    // first.
    left->SetText(_cardPacksRemainingTitle);
  }
  ShowLoadingIndicator(true);
  if (_collectionButtonRowParent) _collectionButtonRowParent->SetActive(true);
  if (CardsUI_UnlockAnimation* running = _unlockAnimationLogic.Get()) {
    // A running sequence that was not marked by ResetUnlockScreen is kept, and no second one is
    // made beside it.
    if (!running->inResetState) return;
    // This also clears the reference, so the creation check further down passes within this same
    // call.
    DestroySequence();
  }
  if (Platform::UI::Button* close = _closeBtn.Get()) {
    // Clearing first keeps repeated starts from stacking handlers. It has to happen before LinkUI
    // hands the button to the sequence, or it would wipe out whatever the sequence adds there.
    close->onClick().Clear();
    close->onClick().Add([this] {
      DestroySequence();
      PopScreen();
    });
  }
  if (!_unlockAnimationLogic && _cardDisplayTemplate) {
    Platform::Console::Log("[CardOpening] UnlockAnimationLogic is null so we are creating it");
    _unlockAnimationLogic = _cardDisplayTemplate(transform());
    // Inside the services layer a null pack is let through and reaches OpenPack as null.
    if (!CardPack() && !IsInSDK()) {
      Platform::Console::LogError("Card Pack not set");
      return;
    }
    if (CardsUI_UnlockAnimation* sequence = _unlockAnimationLogic.Get()) {
      sequence->ShowPack();
      sequence->LinkUI(_closeBtn.Get(), _cardsLeftTransform.Get(), _backButton.Get(), _collectCardsButton.Get(),
                       IsInSDK() ? nullptr : _goToCollectionButton.Get(), _goToGridButton.Get(),
                       IsInSDK() ? nullptr : _goToNextPackButton.Get(), _tapToFlipText.Get(), _TapToFlipFeedback.Get(),
                       _cardPacksRemainingText.Get(), [this] { ShowLoadingIndicator(false); });
      // Each card turned face up becomes the one the options row acts on.
      Platform::Ref<CardsUI_UnlockUI> self(this);
      // The handler holds a Ref, not this, so a card turned after the panel has gone does nothing.
      sequence->OnCardTurned.Add([self](int, const ItemPtr& card) {
        if (self) self->ResetButtonStates(card);
      });
    }
  }
  // Read again because the template may be unset or may have returned null.
  CardsUI_UnlockAnimation* sequence = _unlockAnimationLogic.Get();
  if (!sequence) {
    Platform::Console::Log("[CardOpening] UnlockAnimationLogic is still null");
    return;
  }
  sequence->RecalculateUnlockRenderTextureSize();
  // The texture is fetched after the size calculation, so the view gets the one the scene holds
  // once that call is done.
  if (Platform::UI::RawImage* view = _unlockView.Get()) view->SetTexture(sequence->SceneParts().cardsUnlockRenderTexture);
  sequence->gameObject().SetActive(true);
  sequence->OpenPack(this, CardPack());
  if (IsInSDK()) {
    // The old handler goes before the new one is added, because the panel keeps a single handle.
    // With two starts and no removal, one leave event would call UnlockPackFinished twice, and
    // OnDestroy could take away just the second handler.
    if (_leaveSubscribed) CardsUI_UnlockAnimation::OnLeaveButtonPressed().Remove(_leaveSubscription);
    _leaveSubscription = CardsUI_UnlockAnimation::OnLeaveButtonPressed().Add([this](bool collection) { UnlockPackFinished(collection); });
    _leaveSubscribed = true;
  }
}

// Whichever way the run ends, it is over: the services-layer mark goes with it.
void CardsUI_UnlockUI::CloseUnlockScreen(const std::string&) {
  WaitingOnNextPackRestart() = false;
  InPackUnlockScreen() = false;
  // Unless the flag is set again, the next start offers the collection and next-pack buttons and
  // insists on a pack.
  IsInSDK() = false;
  if (_collectionButtonRowParent) _collectionButtonRowParent->SetActive(false);
  DestroySequence();
  PopScreen();
}

// Does nothing to a sequence that is already gone, so it can be called with none running. The view
// lets go of the texture as well.
void CardsUI_UnlockUI::DestroySequence() {
  if (CardsUI_UnlockAnimation* sequence = _unlockAnimationLogic.Get()) Platform::GameObject::Destroy(sequence->gameObject());
  _unlockAnimationLogic = nullptr;
  if (Platform::UI::RawImage* view = _unlockView.Get()) view->SetTexture(nullptr);
}

void CardsUI_UnlockUI::ResetUnlockScreen(const std::string&) {
  CardsUI_UnlockAnimation* sequence = _unlockAnimationLogic.Get();
  if (!sequence) return;
  // StartUnlockUI looks for this mark. The sequence itself stays alive, with its cards hidden,
  // until that next start destroys it.
  sequence->inResetState = true;
  sequence->HideCardsOnReset();
  HideButtons();
  ShowLoadingIndicator(true);
}

void CardsUI_UnlockUI::ShowLoadingIndicator(bool show) {
  // Records what was asked for, even when the indicator is missing, and turns false as the
  // fade-out begins, not when it ends.
  _loadingIndicatorShown = show;
  Platform::UI::CanvasGroup* indicator = _LoadingIndicator.Get();
  if (!indicator) return;
  // Stops a fade still under way. If a show came 0.2 seconds into a hide, the old fade would
  // otherwise finish 0.3 seconds later and switch the indicator off again.
  Platform::Tweening::Tween::Kill(indicator);
  if (show) {
    indicator->gameObject().SetActive(true);
    Platform::Tweening::DOFade(*indicator, 1.0f, 0.5f).From(0.0f);
    return;
  }
  // The fade ends half a second later, when the indicator may have been destroyed, so the callback
  // checks a Ref.
  Platform::Ref<Platform::UI::CanvasGroup> ref = indicator;
  Platform::Tweening::DOFade(*indicator, 0.0f, 0.5f).From(1.0f).OnComplete([ref] {
    if (ref) ref->gameObject().SetActive(false);
  });
}

void CardsUI_UnlockUI::HideButtons() {
  if (_buttonOptionsParent) _buttonOptionsParent->SetActive(false);
  // The next start shows this row again, while the options row waits for the next turned card.
  if (_collectionButtonRowParent) _collectionButtonRowParent->SetActive(false);
}

void CardsUI_UnlockUI::ResetButtonStates(const ItemPtr& currentCard) {
  _currentViewedCard = currentCard;
  if (_buttonOptionsParent) _buttonOptionsParent->SetActive(true);
  if (_collectionButtonRowParent) _collectionButtonRowParent->SetActive(true);
  if (_burnReward) _burnReward->SetEnabled(false);
}

void CardsUI_UnlockUI::UnlockPackFinished(bool) { Platform::Console::Log("[UNLOCK] Return to SDK"); }

}  // namespace CardCollection
