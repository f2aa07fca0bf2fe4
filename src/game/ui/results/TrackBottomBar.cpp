/*
 * Fills and drives the strip under the race results. SetData stores the ship, level, vote and
 * callback and builds the vote's tiles; until it has run, Sync stops right after the base call.
 * Sync then redraws from those stored values and picks the leaving or the staying look by the
 * ship's LeaveAfterLevelComplete flag. The button leads to KeepPlaying, which clears that flag, so
 * the next Sync turns the button off again. Show, Hide and Free run the base class first and then
 * pass the call on to the tiles.
 */
#include "game/ui/results/TrackBottomBar.hpp"

#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/framework/NamedSprites.hpp"
#include "game/ui/hud/MinimapConfig.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "game/ui/vote/MapVote.hpp"
#include "game/ui/vote/MapVoteElement.hpp"

namespace SKV::UI {

using Term = LocalizationLookUp::Term;

namespace {

bool IsPrivateSession() {
  const auto* network = GameManager::Get<Managers::INetworkManager>();
  return network && network->IsPrivateSession();
}

}  // namespace

void TrackBottomBar::Load() {
  UIElementAnimated::Load();
  // The listener tests a Ref at the moment of the press, so a press that comes after the bar is
  // gone does nothing.
  if (Platform::UI::Button* button = _keepPlayingButton.Get())
    button->onClick().Add([self = Platform::Ref<TrackBottomBar>(this)] {
      if (self) self->KeepPlaying();
    });
}

void TrackBottomBar::SetData(NetworkedShip* playerShip, const LevelConfig* currentLevelConfig, MapVote* mapVote,
                             std::function<void()> onKeepRacingPressed) {
  m_playerShip = playerShip;
  m_level = currentLevelConfig;
  m_mapVote = mapVote;
  m_onKeepRacing = std::move(onKeepRacingPressed);
  // The vote must be stored before this call, because BuildMapVoteElements reads it from m_mapVote
  // without a null check of its own.
  if (m_mapVote) BuildMapVoteElements();
  m_hasData = true;
}

void TrackBottomBar::BuildMapVoteElements() {
  m_elements.clear();
  Platform::UI::RectTransform* container = _mapVoteContainer.Get();
  if (!container) return;
  // Runs from the last child to the first, so the indices still to come stay valid even if a child
  // leaves the list as it is destroyed.
  for (int i = container->transform().childCount() - 1; i >= 0; --i)
    Platform::Object::Destroy(container->transform().GetChild(i).gameObject());
  if (!_mapVoteElementTemplate) return;
  for (const LevelConfig* level : m_mapVote->MapsToVote()) {
    Platform::GameObject* object = Platform::Object::Instantiate(_mapVoteElementTemplate, &container->transform(), false);
    auto* element = object ? object->GetComponent<MapVoteElement>() : nullptr;
    if (!element) continue;
    element->Load();
    element->SetData(m_mapVote, level);
    element->Sync();
    m_elements.emplace_back(element);
  }
}

void TrackBottomBar::Sync() {
  UIElementAnimated::Sync();
  if (!m_hasData) return;
  for (const auto& element : m_elements)
    if (MapVoteElement* tile = element.Get()) tile->Sync();

  const NetworkedShip* ship = m_playerShip.Get();
  // A ship that no longer exists counts as staying: the button is off, the label says the race is
  // starting and the icon is on.
  const bool leaving = ship && ship->LeaveAfterLevelComplete;
  if (_keepPlayingButton) _keepPlayingButton->gameObject().SetActive(leaving);
  if (_txtCountdownLabel)
    _txtCountdownLabel->SetText(
        Localize(leaving ? Term::Skvgame_Game_LABEL_RETURNING_MENU : Term::Skvgame_Lobby_LABEL_RACESTARTING));
  if (_countdownIcon) _countdownIcon->SetActive(!leaving);

  if (m_level) {
    if (_minimap) {
      const auto minimap = MinimapConfig::Of(*m_level);
      auto sprite = minimap ? MinimapConfig::SpriteOf(minimap->InitialSprite) : nullptr;
      // The sprite is assigned only when it differs, so repeated syncs of the same track leave the
      // image alone. A level without a minimap entry clears the picture.
      if (_minimap->sprite() != sprite) _minimap->SetSprite(std::move(sprite));
    }
    const std::string title =
        "<color=#06EEFD>" + Localize(Term::Skvgame_Lobby_LABEL_TRACK) + ": </color>" + m_level->DisplayName;
    // Only one of the two texts gets the title: _txtMapVote in a private session, _txtTrackName
    // otherwise. The other keeps what it had.
    if (Platform::UI::Text* target = IsPrivateSession() ? _txtMapVote.Get() : _txtTrackName.Get())
      target->SetText(title);
    // The laps the race was run over are the track's: the level's own rules are most often empty.
    if (const Multilap* rules = RaceView::MultilapRules(); rules && _txtLaps)
      _txtLaps->SetText("<color=#" + HexRGB(_lapColour) + ">" + Localize(Term::Skvgame_Lobby_LABEL_LAPS) +
                        ": </color>" + std::to_string(rules->MultilapConfig.TotalLaps));
  }
  if (_mapVoteOverlay) _mapVoteOverlay->SetActive(m_mapVote != nullptr);
}

void TrackBottomBar::KeepPlaying() {
  // The label changes at once instead of waiting for the next Sync. The callback runs before the
  // flag is cleared, so it still finds LeaveAfterLevelComplete as it was at the press.
  if (_txtCountdownLabel) _txtCountdownLabel->SetText(Localize(Term::Skvgame_Lobby_LABEL_RACESTARTING));
  if (m_onKeepRacing) m_onKeepRacing();
  if (NetworkedShip* ship = m_playerShip.Get()) ship->LeaveAfterLevelComplete = false;
}

void TrackBottomBar::Show(Completed completed) {
  UIElementAnimated::Show(std::move(completed));
  for (const auto& element : m_elements)
    if (MapVoteElement* tile = element.Get()) tile->Show();
}

void TrackBottomBar::Hide(Completed completed) {
  UIElementAnimated::Hide(std::move(completed));
  for (const auto& element : m_elements)
    if (MapVoteElement* tile = element.Get()) tile->Hide();
}

void TrackBottomBar::Free() {
  UIElementAnimated::Free();
  for (const auto& element : m_elements)
    if (MapVoteElement* tile = element.Get()) tile->Free();
}

}  // namespace SKV::UI
