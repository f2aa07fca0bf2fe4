/*
 * Paints a season card from the pass the season pass system holds. Registering finds the system,
 * subscribes and paints at once when a pass is already there; later events repaint either from the
 * pass they bring or from the system's current one. UpdateUI is the path that writes the whole
 * card, from state object down to interactability, while a failed fetch changes only the state and
 * the interactability. Parts left empty in the editor are skipped, so a card may carry just some
 * of them.
 */
#include "quillarc/seasonpass/ui/SeasonPassCardDataProvider.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/widgets/ItemPictures.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

void SetActive(const Platform::Ref<Platform::GameObject>& object, bool active) {
  if (Platform::GameObject* o = object.Get()) o->SetActive(active);
}

// Null when the pass has no config, so callers have one pointer to test.
const SP::SeasonPassAsset* Asset(const SP::SeasonPassDataV2& pass, const char* id) {
  return pass.Config ? pass.Config->Assets.Get(id) : nullptr;
}

}  // namespace

void SeasonPassCardDataProvider::RegisterAsListener() {
  // Update calls this every frame until it succeeds, so an early return must leave _isListening
  // false.
  if (_isListening || !QuillarcSdk::Instance()) return;
  _seasonPassSystem = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (!_seasonPassSystem) return;
  _seasonPassSystem->AddListener(this);
  _isListening = true;
  // A pass that arrived before this card subscribed would otherwise stay unseen until the next
  // event.
  if (auto pass = _seasonPassSystem->CurrentSeasonPass()) UpdateUI(pass);
}

void SeasonPassCardDataProvider::UnregisterAsListener() {
  // Disabling and then destroying the card both come here; the flag makes the second call do
  // nothing.
  if (!_isListening) return;
  if (_seasonPassSystem) _seasonPassSystem->RemoveListener(this);
  _isListening = false;
}

void SeasonPassCardDataProvider::UpdateFromSystem() {
  if (auto pass = _seasonPassSystem ? _seasonPassSystem->CurrentSeasonPass() : nullptr) UpdateUI(pass);
}

std::string SeasonPassCardDataProvider::Title(const SP::SeasonPassDataV2& pass) {
  if (const SP::SeasonPassAsset* title = Asset(pass, "title")) return title->Data;
  if (pass.Id().empty()) return "Season Pass";
  std::string text = pass.Id();
  // The 11 is the length of "SeasonPass-", which is cut once, wherever it stands:
  // "Spring-SeasonPass-2" becomes "Spring-2", then "Spring 2".
  if (const auto at = text.find("SeasonPass-"); at != std::string::npos) text.erase(at, 11);
  for (char& c : text)
    if (c == '-') c = ' ';
  return text;
}

void SeasonPassCardDataProvider::UpdateUI(const std::shared_ptr<const SP::SeasonPassDataV2>& pass) {
  // 1.-2.
  if (!pass) {
    SetState(Status::ComingSoon);
    return;
  }
  const Status status = pass->CurrentStatus();
  const std::int32_t level = pass->CurrentLevel();
  // Only a live pass can look completed; an expired one at its top level still shows as expired.
  if (status == Status::Live && level >= pass->TotalLevels())
    SetCompletedState();
  else
    SetState(status);
  // 3.-4.
  if (Platform::UI::Text* text = _levelText.Get()) text->SetText(Framework::FormatComposite("Level {0}", level));
  if (_xpText || _xpProgressSlider) {
    // Both totals count from the start of the season. If level 3 starts at 300 and level 4 at 450,
    // 360 XP reads "60/150 XP" and sets the slider to 0.4. A span of zero or less leaves the
    // slider where it was.
    const std::int64_t reached = pass->GetTotalXpForLevel(level);
    const std::int64_t span = pass->GetTotalXpForLevel(level + 1) - reached;
    const std::int64_t within = pass->CurrentXP() - reached;
    if (Platform::UI::Text* text = _xpText.Get()) text->SetText(Framework::FormatComposite("{0}/{1} XP", within, span));
    if (Platform::UI::Slider* slider = _xpProgressSlider.Get(); slider && span > 0)
      slider->SetValue(static_cast<float>(static_cast<double>(within) / static_cast<double>(span)));
  }
  // 5. The banner, else the card image.
  if (Platform::GameObject* banner = _bannerImage.Get(); banner && pass->Config && !pass->Config->Assets.empty()) {
    const SP::SeasonPassAsset* asset = Asset(*pass, "banner");
    // The card image stands in only when there is no banner asset at all; a banner asset with
    // empty data leaves the picture unchanged.
    if (!asset) asset = Asset(*pass, "card_image");
    if (asset && !asset->Data.empty()) {
      if (auto* item = banner->GetComponent<ItemToRawWebImage>())
        item->RevertToWebImage(asset->Data, 1);
      else if (auto* web = banner->GetComponent<WebRawImage>())
        web->SetURL(asset->Data);
    }
  }
  // 6.-7.
  if (Platform::UI::Text* title = _titleText.Get()) title->SetText(Title(*pass));
  // Takes the pass's status, not the completed look, so a completed live card still reacts.
  UpdateInteractableState(status);
}

void SeasonPassCardDataProvider::SetState(Status status) {
  SetActive(_liveState, status == Status::Live);
  SetActive(_upcomingState, status == Status::Upcoming);
  SetActive(_expiredState, status == Status::Expired);
  SetActive(_comingSoonState, status == Status::ComingSoon);
  // Clears the completed look, which no status maps to, when the card moves on from it.
  SetActive(_completedState, false);
}

void SeasonPassCardDataProvider::SetCompletedState() {
  for (auto* state : {&_liveState, &_upcomingState, &_expiredState, &_comingSoonState}) SetActive(*state, false);
  SetActive(_completedState, true);
}

void SeasonPassCardDataProvider::UpdateInteractableState(Status status) {
  // With _enableButtonWhenLive off, the card reacts in every status and is never dimmed.
  const bool inactive = _enableButtonWhenLive && status != Status::Live;
  if (Platform::UI::Button* button = _cardButton.Get()) button->SetInteractable(!inactive);
  if (Platform::UI::CanvasGroup* group = _cardCanvasGroup.Get()) {
    group->SetAlpha(inactive ? _disabledAlpha : 1.0f);
    group->SetInteractable(!inactive);
    group->SetBlocksRaycasts(!inactive);
  }
}

// Repaints from the system's pass instead of the status passed in, so level, experience and state
// come from one source.
void SeasonPassCardDataProvider::OnSeasonPassStatusChanged(Status) { UpdateFromSystem(); }

void SeasonPassCardDataProvider::OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& pass) {
  if (success && pass) {
    UpdateUI(pass);
    return;
  }
  SetState(Status::ComingSoon);
  UpdateInteractableState(Status::ComingSoon);
}

// The amount earned is ignored: the card reads the system's pass again, so that pass must already
// include the gain.
void SeasonPassCardDataProvider::OnXpEarned(bool success, std::int64_t, const std::optional<SP::SeasonPassXpEarnedResponse>&) {
  if (success) UpdateFromSystem();
}

void SeasonPassCardDataProvider::OnLevelUnlocked(bool success, const SP::SeasonPassLevelUnlockedResponse&) {
  if (success) UpdateFromSystem();
}

}  // namespace Quillarc::UI::SeasonPass
