/*
 * Turns the race manager's recorded timeout reason into a localised message and closes the popup
 * on confirm. Load wires the confirm button, while Sync reads the reason afresh, so the text
 * follows whatever was recorded by then.
 */
#include "game/ui/popups/TimeoutPopup.hpp"

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/ui/framework/Localize.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

using Managers::TimeoutReason;
using Term = LocalizationLookUp::Term;

std::optional<Term> TimeoutPopup::ReasonTerm(TimeoutReason reason) {
  switch (reason) {
    case TimeoutReason::NetworkTimeout: return Term::Skvgame_MainMenu_UI_POPUP_OPTION0;
    case TimeoutReason::JoinGameTimeout: return Term::Skvgame_MainMenu_UI_POPUP_OPTION1;
    case TimeoutReason::ConnectToFusionTimeout: return Term::Skvgame_MainMenu_UI_POPUP_OPTION2;
    // The option numbers skip 3 here, so a term cannot be computed from the position of its
    // reason; a new reason needs its own case.
    case TimeoutReason::PhotonError: return Term::Skvgame_MainMenu_UI_POPUP_OPTION4;
    case TimeoutReason::BadPing: return Term::Skvgame_MainMenu_UI_POPUP_OPTION5;
    case TimeoutReason::LevelFailedToLoad: return Term::Skvgame_MainMenu_UI_POPUP_OPTION6;
    case TimeoutReason::ChangeSessionTimeout: return Term::Skvgame_MainMenu_UI_POPUP_OPTION7;
    case TimeoutReason::LeftPartyInPrivateRace: return Term::Skvgame_MainMenu_UI_POPUP_OPTION8;
    // A reason without a case yields no term, and Sync then leaves the previous text standing.
    default: return std::nullopt;
  }
}

void TimeoutPopup::Load() {
  UIPopupBase::Load();
  if (ButtonAnimation* confirm = _confirmBtn.Get()) {
    const Platform::Ref<TimeoutPopup> self(this);
    confirm->onClick().Add([self] {
      if (self) self->OnConfirmClicked();
    });
  }
}

void TimeoutPopup::Sync() {
  const auto* races = GameManager::Get<Managers::RaceManager>();
  // The text is written before the base class syncs, and only if the race manager, the text and a
  // term all exist.
  if (races && _text)
    if (const auto term = ReasonTerm(races->TimeoutReason)) _text->SetText(Localize(*term));
  UIPopupBase::Sync();
}

void TimeoutPopup::OnConfirmClicked() {
  // This closes whichever popup is current, which relies on this one being on top when its button
  // is clicked.
  if (auto* ui = GameManager::Get<Managers::IUIManager>())
    ui->CloseCurrentPopup({});
}

}  // namespace SKV::UI
