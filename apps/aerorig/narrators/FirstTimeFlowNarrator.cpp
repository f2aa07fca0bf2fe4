/*
 * Drives a scripted player through the first-time flow as a state machine: Frame looks at m_step,
 * does at most one step per call and returns, so the waits between steps never block. m_since
 * holds the time from which the delays and the give-up limit are measured. Claim and Close choose
 * the next step themselves, while the handler added to the scripted opening only prints what
 * happens to the cards. Done is final, so one narrator plays the flow once.
 */
#include "narrators/FirstTimeFlowNarrator.hpp"

#include <algorithm>
#include <vector>

#include "narrators/PackOpeningHints.hpp"
#include "game/cards/Cards.hpp"
#include "game/cards/ftf/FTF_EndScreen.hpp"
#include "game/cards/ftf/FirstTimeFlowPopup.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "game/cards/unlock/ScriptedPackOpening.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Aerorig {

namespace SP = Quillarc::Framework::Systems::SeasonPass;

// The scripted opening sits on a game object created in Frame, and its handler captures this.
// Ending in the middle of a pack would otherwise leave that object behind with a handler pointing
// to a narrator that is gone.
FirstTimeFlowNarrator::~FirstTimeFlowNarrator() {
  if (m_fingers) Platform::GameObject::Destroy(m_fingers->gameObject());
}

void FirstTimeFlowNarrator::Frame(SKV::Managers::UIManager* ui, double now) {
  if (!ui || m_step == Step::Done) return;
  // Looked up on each call until the component is found, then kept; until then the step stays as
  // it is.
  if (!m_popup) {
    Platform::GameObject* object = ui->QL_FirstTimeFlowPopup();
    m_popup = object ? object->GetComponent<CardCollection::FirstTimeFlowPopup>() : nullptr;
    if (!m_popup) return;
  }
  CardCollection::FirstTimeFlowPopup& popup = *m_popup;
  switch (m_step) {
    case Step::Waiting:
      if (!popup.Visible()) return;
      m_say(std::string("first-time flow: the popup opens over the hub") +
            (popup.QlarcAnchor() ? " on the toolbar's services button" : "") + ": a free card pack waits in the season pass");
      m_step = Step::Shown;
      m_since = now;
      return;
    case Step::Shown:
      // The player reads it for a moment, then taps its services button.
      if (now - m_since < 1.0) return;
      m_say("first-time flow: the player taps the popup's services button; the popup closes and the season pass opens");
      if (Platform::UI::Button* button = popup.ProfileButton())
        button->Press();
      else
        popup.ProfilePressed();
      // Claim sets m_step to Claiming or Done, so no step is set here.
      Claim();
      return;
    case Step::Claiming:
      // Claim leaves m_since alone, so the 30 seconds run from when the popup was seen, not from
      // the claim: seen at 100, tapped at 101, given up after 130.
      if (!popup.InSequence() || !popup.UnlockUI()) {
        if (now - m_since > 30.0) {
          m_say("first-time flow: the free pack never opened");
          m_step = Step::Done;
        }
        return;
      }
      // Kept because the handler below compares each turned card's number with it to recognise the
      // last one.
      m_cards = static_cast<int>(CardCollection::CardsUI_UnlockAnimation::Results().size());
      m_say("first-time flow: the free pack opens with " + std::to_string(m_cards) +
            " cards; the player swipes across its top and turns each with a tap");
      m_fingers = &Platform::GameObject::Create("FirstTimeFlowFingers").AddComponent<CardCollection::ScriptedPackOpening>();
      m_fingers->SetPanel(popup.UnlockUI());
      m_fingers->OnStep.Add([this](const std::string& step) {
        if (step == "deck") {
          SayHints();
          return;
        }
        if (step.rfind("face up ", 0) != 0) return;
        // The prefix "face up " is 8 characters long, so "face up 3" leaves "3". A number must
        // follow it, as stoul throws when there are no digits.
        const std::size_t index = std::stoul(step.substr(8));
        m_say("first-time flow: card " + std::to_string(index) + " of " + std::to_string(m_cards) + " turns face up");
        // The summary waits for the last card: in a pack of 5, steps 1 to 4 stop here and step 5
        // goes on.
        if (index != static_cast<std::size_t>(m_cards)) return;
        // The back-end lists the pack's cards by their random instance ids: named by card,
        // the seed's draw reads the same on every run.
        std::vector<CardCollection::ItemPtr> cards;
        // Null results are skipped, so the summary can name fewer cards than m_cards. Sorting this
        // copy leaves the order of the results alone.
        for (const auto& card : CardCollection::CardsUI_UnlockAnimation::Results())
          if (card) cards.push_back(card);
        std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
        std::string line = "first-time flow: the free pack held";
        for (std::size_t i = 0; i < cards.size(); ++i)
          line += (i ? ", " : " ") + cards[i]->Name + " (" + CardCollection::Cards::GetCardRarity(cards[i]).value_or("no rarity") + ")";
        m_say(line);
      });
      m_step = Step::Playing;
      m_since = now;
      return;
    case Step::Playing:
      if (!m_fingers || !m_fingers->Finished()) return;
      Platform::GameObject::Destroy(m_fingers->gameObject());
      m_fingers = nullptr;
      m_say("first-time flow: the player leaves the pack opening; the end screen offers the hub app's card collection");
      m_step = Step::EndScreen;
      m_since = now;
      return;
    case Step::EndScreen:
      if (now - m_since < 1.0) return;
      Close(ui);
      return;
    default:
      return;
  }
}

// Runs on the "deck" step; if the popup, its panel or the sequence is absent, nothing is printed.
void FirstTimeFlowNarrator::SayHints() {
  const CardCollection::FirstTimeFlowPopup* popup = m_popup.Get();
  const CardCollection::CardsUI_UnlockUI* panel = popup ? popup->UnlockUI() : nullptr;
  if (const CardCollection::CardsUI_UnlockAnimation* sequence = panel ? panel->Sequence() : nullptr)
    m_say("first-time flow: " + PackOpeningHints(*sequence));
}

// What the season pass screen's claim button does with the free first-time-flow slot.
void FirstTimeFlowNarrator::Claim() {
  auto seasonPass = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  auto reward = seasonPass ? seasonPass->ClaimableFirstTimeFlowReward() : nullptr;
  const auto pass = seasonPass ? seasonPass->CurrentSeasonPass() : nullptr;
  if (!reward || !pass) {
    m_say("first-time flow: the season pass has no free reward to claim");
    m_step = Step::Done;
    return;
  }
  SP::ClaimRewardsPayload payload(pass->PassID);
  payload.AddReward(reward->RailID, reward->Level);
  m_say("first-time flow: the player claims the season pass's free level-" + std::to_string(reward->Level) + " reward");
  // A true result only starts the wait; Frame moves on once the popup is in its sequence and has
  // an unlock panel. A false one ends the flow at once.
  m_step = seasonPass->ClaimRewardsAsync(payload) ? Step::Claiming : Step::Done;
}

void FirstTimeFlowNarrator::Close(SKV::Managers::UIManager* ui) {
  Platform::GameObject* object = ui->QL_FTFEndScreen();
  auto* end = object ? object->GetComponent<CardCollection::FTF_EndScreen>() : nullptr;
  if (end && end->IsShown() && end->BackButton()) end->BackButton()->Press();
  // Visibility is read after the press, so the ending is announced only if the popup is no longer
  // showing. The step becomes Done either way.
  m_say(std::string("first-time flow: the player closes the end screen") +
        (m_popup && m_popup->Visible() ? "" : "; the first-time flow is over"));
  m_step = Step::Done;
}

}  // namespace Aerorig
