/*
 * Draws one offered track from a MapVote that it points to but does not own. Load hooks the vote
 * and close events of the loaded ships, SetData supplies the vote and the track, and each event
 * runs Sync, which redraws the tile from the vote's current answers. A click goes the other way,
 * through MapVote::Vote, and changes nothing on the tile until a later Sync.
 */
#include "game/ui/vote/MapVoteElement.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/framework/NamedSprites.hpp"
#include "game/ui/vote/MapVote.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::UI {

using namespace Platform::Tweening;

namespace {

std::shared_ptr<Platform::Sprite> Avatar(const std::string& avatarId) {
  const Quillarc::QuillarcSdk* services = Quillarc::QuillarcSdk::Instance();
  return services ? services->GetAvatarSprite(avatarId) : nullptr;
}

void ShowSprite(Platform::UI::Image& image, std::shared_ptr<Platform::Sprite> sprite) {
  // Sync runs on every vote, so an unchanged sprite is not set again.
  if (image.sprite() != sprite) image.SetSprite(std::move(sprite));
}

}  // namespace

void MapVoteElement::Load() {
  UIElementAnimated::Load();
  Unsubscribe();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (!ships) return;
  const Platform::Ref<MapVoteElement> self(this);
  for (const auto& ref : ships->LoadedShips) {
    NetworkedShip* ship = ref.Get();
    if (!ship) continue;
    const auto voted = ship->OnVoted.Add([self](NetworkedShip*, int) {
      if (self) self->Sync();
    });
    // Sync reads the selection that MapVote's own close handler makes, so this event shows the
    // result only if that handler has run first.
    const auto closed = ship->OnClosedVoting.Add([self](int) {
      if (self) self->Sync();
    });
    // Unsubscribe relies on this order: first is the OnVoted handle, second the OnClosedVoting
    // one.
    m_ships.push_back({ship, {voted, closed}});
  }
}

void MapVoteElement::Unsubscribe() {
  for (auto& [ship, handles] : m_ships)
    if (NetworkedShip* racer = ship.Get()) {
      racer->OnVoted.Remove(handles.first);
      racer->OnClosedVoting.Remove(handles.second);
    }
  m_ships.clear();
}

void MapVoteElement::SetData(MapVote* mapVote, const LevelConfig* levelConfig) {
  _mapVote = mapVote;
  _levelConfig = levelConfig;
  if (Platform::UI::Button* button = _voteButton.Get()) {
    // Clearing first lets a tile be given new data without one click voting twice. It also drops
    // listeners others have put on this button.
    button->onClick().Clear();
    button->onClick().Add([self = Platform::Ref<MapVoteElement>(this)] {
      if (self) self->OnVoteClicked();
    });
  }
}

void MapVoteElement::OnVoteClicked() {
  if (_mapVote && _levelConfig) _mapVote->Vote(_mapVote->LevelId(_levelConfig));
}

void MapVoteElement::Sync() {
  UIElementAnimated::Sync();
  if (!_mapVote || !_levelConfig) return;
  if (_thumbnail) ShowSprite(*_thumbnail, NamedSprite(_levelConfig->Thumbnail));

  const auto [count, avatars] = _mapVote->GetMapVotes(*_levelConfig);
  for (std::size_t i = 0; i < _votes.size(); ++i) {
    Platform::UI::Image* vote = _votes[i].Get();
    if (!vote) continue;
    // With 3 votes and 5 images, images 0 to 2 show and 3 and 4 hide; votes beyond the last image
    // are not drawn. The avatar list has exactly count entries, so avatars[i] stays in range.
    const bool shown = static_cast<int>(i) < count;
    vote->gameObject().SetActive(shown);
    if (shown) ShowSprite(*vote, Avatar(avatars[i]));
  }

  // Compares addresses, so _levelConfig has to point into the LevelManager's list, as the offers
  // do.
  const bool mine = _mapVote->GetLocalPlayerVote() == _levelConfig;
  if (_outline) _outline->SetEnabled(mine);
  if (_localPlayerVoteGameobject) _localPlayerVoteGameobject->SetActive(mine);
  if (mine && _localPlayerVoteIconImage) {
    const auto* profile = GameManager::Get<Managers::ProfileManager>();
    ShowSprite(*_localPlayerVoteIconImage, Avatar(profile ? profile->AvatarId() : std::string()));
  }

  const LevelConfig* selected = _mapVote->GetMapSelected();
  if (!selected) {
    if (_flag) _flag->gameObject().SetActive(false);
  } else if (!m_resultShown) {
    // Set before animating, so that later Syncs do not restart the tweens.
    m_resultShown = true;
    if (selected == _levelConfig) {
      if (Platform::UI::Image* flag = _flag.Get()) {
        flag->gameObject().SetActive(true);
        flag->SetEnabled(true);
        // The flag grows from nothing to 3.0 and settles at 2.5, half a second in all.
        flag->transform().SetLocalScale(Platform::Vector3::zero);
        Sequence::Create()
            .Append(DOScale(flag->transform(), 3.0f, 0.25f).SetEase(Ease::OutQuad))
            .Append(DOScale(flag->transform(), 2.5f, 0.25f).SetEase(Ease::InQuad))
            .SetLink(gameObject());
      }
      if (_bottomTintImage) DOFade(*_bottomTintImage, 1.0f, 1.0f).SetEase(Ease::OutCubic);
    } else {
      if (_flag) _flag->gameObject().SetActive(false);
      if (_thumbnail) DOColor(*_thumbnail, _optionDisabledColor, 1.0f).SetEase(Ease::OutCubic);
    }
  }
  if (_voteButton) _voteButton->SetInteractable(selected == nullptr);
}

void MapVoteElement::Free() {
  UIElementAnimated::Free();
  if (_voteButton) _voteButton->onClick().Clear();
  Unsubscribe();
}

}  // namespace SKV::UI
