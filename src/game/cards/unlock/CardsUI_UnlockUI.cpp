#include "game/cards/unlock/CardsUI_UnlockUI.hpp"

#include "platform/engine/core/Console.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace CardCollection {

bool CardsUI_UnlockUI::InPackUnlockScreen = false;
bool CardsUI_UnlockUI::IsInSDK = false;
bool CardsUI_UnlockUI::WaitingOnNextPackRestart = false;
ItemPtr CardsUI_UnlockUI::CardPack;

Platform::Event<>& CardsUI_UnlockUI::OnManualStartRequest() {
  static Platform::Event<> event;
  return event;
}

Platform::UI::Button* CardsUI_UnlockUI::MakeButton(const char* name) {
  Platform::GameObject& object = Platform::GameObject::Create(name, transform());
  auto& button = object.AddComponent<Platform::UI::Button>();
  object.SetActive(false);
  return &button;
}

void CardsUI_UnlockUI::Awake() {
  _backButton = MakeButton("BackButton");
  _closeBtn = MakeButton("CloseButton");
  _collectCardsButton = MakeButton("CollectCardsButton");
  _goToCollectionButton = MakeButton("GoToCollectionButton");
  _goToGridButton = MakeButton("GoToGridButton");
  _goToNextPackButton = MakeButton("GoToNextPackButton");
  // The hint waits hidden in its own holder, which each sequence places for the screen's shape.
  Platform::GameObject& hint = SKV::UI::TemplateParts::Child(gameObject(), "TapToFlipHint", {900.0f, 120.0f}, {0.0f, 0.0f});
  hint.SetActive(false);
  _tapToFlipText = &SKV::UI::TemplateParts::AddText(hint, "TapToFlipText", "Tap a card to turn it");
  _tapToFlipText->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  _TapToFlipFeedback = &Platform::GameObject::Create("TapToFlipFeedback", transform()).AddComponent<Platform::FeedbackPlayer>();
  // Added before the sequence's own, so the panel closes first.
  _backButton->onClick().Add([this] { CloseUnlockScreen(""); });
  _goToCollectionButton->onClick().Add([this] { CloseUnlockScreen(""); });
  _manualStart = OnManualStartRequest().Add([this] { StartUnlockUI(); });
}

void CardsUI_UnlockUI::OnDestroy() {
  OnManualStartRequest().Remove(_manualStart);
  if (_leaveSubscribed) CardsUI_UnlockAnimation::OnLeaveButtonPressed.Remove(_leaveSubscription);
  _leaveSubscribed = false;
}

void CardsUI_UnlockUI::StartUnlockUI() {
  Platform::Console::Log("[CardOpening] Begin of CardsUI_UnlockUI");
  WaitingOnNextPackRestart = false;
  InPackUnlockScreen = true;
  for (Platform::UI::Button* button : {_goToCollectionButton.Get(), _backButton.Get(), _collectCardsButton.Get(),
                                       _goToNextPackButton.Get()})
    if (button) button->gameObject().SetActive(false);
  ShowLoadingIndicator(true);
  _buttonRowsShown = true;
  if (CardsUI_UnlockAnimation* running = _unlockAnimationLogic.Get()) {
    if (!running->inResetState) return;
    Platform::GameObject::Destroy(running->gameObject());
    _unlockAnimationLogic = nullptr;
  }
  if (!_unlockAnimationLogic && _cardDisplayTemplate) {
    Platform::Console::Log("[CardOpening] UnlockAnimationLogic is null so we are creating it");
    _unlockAnimationLogic = _cardDisplayTemplate(transform());
    if (!CardPack && !IsInSDK) {
      Platform::Console::LogError("Card Pack not set");
      return;
    }
    if (CardsUI_UnlockAnimation* sequence = _unlockAnimationLogic.Get()) {
      sequence->ShowPack();
      sequence->LinkUI(_closeBtn.Get(), _backButton.Get(), _collectCardsButton.Get(),
                       IsInSDK ? nullptr : _goToCollectionButton.Get(), _goToGridButton.Get(),
                       IsInSDK ? nullptr : _goToNextPackButton.Get(), _tapToFlipText.Get(), _TapToFlipFeedback.Get(),
                       [this] { ShowLoadingIndicator(false); });
    }
  }
  CardsUI_UnlockAnimation* sequence = _unlockAnimationLogic.Get();
  if (!sequence) {
    Platform::Console::Log("[CardOpening] UnlockAnimationLogic is still null");
    return;
  }
  sequence->RecalculateUnlockRenderTextureSize();
  sequence->gameObject().SetActive(true);
  sequence->OpenPack(this, CardPack);
  if (IsInSDK) {
    if (_leaveSubscribed) CardsUI_UnlockAnimation::OnLeaveButtonPressed.Remove(_leaveSubscription);
    _leaveSubscription = CardsUI_UnlockAnimation::OnLeaveButtonPressed.Add([this](bool collection) { UnlockPackFinished(collection); });
    _leaveSubscribed = true;
  }
}

// Whichever way the run ends, it is over: the services-layer mark goes with it.
void CardsUI_UnlockUI::CloseUnlockScreen(const std::string&) {
  WaitingOnNextPackRestart = false;
  InPackUnlockScreen = false;
  IsInSDK = false;
  _buttonRowsShown = false;
  if (CardsUI_UnlockAnimation* sequence = _unlockAnimationLogic.Get()) Platform::GameObject::Destroy(sequence->gameObject());
  _unlockAnimationLogic = nullptr;
  OnClosed.Invoke();
}

void CardsUI_UnlockUI::ResetUnlockScreen(const std::string&) {
  CardsUI_UnlockAnimation* sequence = _unlockAnimationLogic.Get();
  if (!sequence) return;
  sequence->inResetState = true;
  sequence->HideCardsOnReset();
  HideButtons();
  ShowLoadingIndicator(true);
}

void CardsUI_UnlockUI::UnlockPackFinished(bool) { Platform::Console::Log("[UNLOCK] Return to SDK"); }

}  // namespace CardCollection
