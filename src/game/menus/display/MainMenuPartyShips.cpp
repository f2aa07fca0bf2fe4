/*
 * Keeps a row of display ships in step with the party. Awake copies the ship template into each
 * usable place and registers for party, profile and game flow notices; nearly all of these lead to
 * Sync, which rebuilds the whole row from the current member list instead of applying single
 * changes. Ships, glows and name tags share one index, the place number, and SetPlace switches the
 * three by it. CreateHubPartyShips lays out the places and fills these lists before the component
 * wakes.
 */
#include "game/menus/display/MainMenuPartyShips.hpp"

#include <algorithm>

#include "game/core/managers/IPartySystem.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/menus/display/MenuDisplayShip.hpp"
#include "game/menus/display/MenuTemplates.hpp"
#include "game/menus/display/PartyDisplayShip.hpp"
#include "game/ui/lobby/MenuNametag.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "game/menus/display/SpinningModel.hpp"

namespace SKV {

void MainMenuPartyShips::Awake() {
  if (auto* profiles = GameManager::Get<Managers::ProfileManager>()) profiles->AddListener(this);
  if (Managers::StateManager* states = GameManager::StateManager()) states->AddListener(this);
  IPartySystem* party = GameManager::GetPartySystem();
  if (party) party->AddListener(this);
  // As many places as the party may hold members, as far as the scene has places for.
  const int most = party ? party->MaxMemberCount() : 1;
  // A party limit of 6 with four positions gives 4 places; without a party system the limit is 1.
  _maxPartyMembers = std::clamp(most, 1, static_cast<int>(_positions.size()));
  for (int place = 0; place < _maxPartyMembers; ++place) {
    Platform::Transform* at = _positions[static_cast<std::size_t>(place)].Get();
    Platform::GameObject* made = _templateMenuShip && at ? Platform::Object::Instantiate(_templateMenuShip, at) : nullptr;
    PartyDisplayShip* ship = made ? made->GetComponent<PartyDisplayShip>() : nullptr;
    // Only the player's own ship hums its engine.
    if (ship)
      if (MenuDisplayShip* display = ship->DisplayShip()) display->UsesAudio = place == 0;
    // An empty reference is stored when no ship could be made, so that the index in this list
    // stays equal to the place number.
    _ships.emplace_back(ship);
  }
  // The listeners report later changes only, so the party as it stands now is read once here.
  Sync();
}

void MainMenuPartyShips::OnDestroy() {
  if (Managers::StateManager* states = GameManager::StateManager()) states->RemoveListener(this);
  if (IPartySystem* party = GameManager::GetPartySystem()) party->RemoveListener(this);
  if (auto* profiles = GameManager::Get<Managers::ProfileManager>()) profiles->RemoveListener(this);
}

// All ships are told whether the hub is showing, so engines go quiet on leaving it. Returning to
// the hub also rebuilds the row.
void MainMenuPartyShips::OnStateChanged(EnumValue, EnumValue newState) {
  const bool hub = newState == EnumValue(EMenusState::Hub);
  for (const auto& ref : _ships)
    if (PartyDisplayShip* ship = ref.Get())
      if (MenuDisplayShip* display = ship->DisplayShip()) display->EngineSoundHandler(hub);
  if (hub) Sync();
}

// The lists are filled separately and may differ in length, so each is checked by itself. A name
// tag is only ever switched off here: whether an occupied place shows one depends on who stands
// there, which Sync knows.
void MainMenuPartyShips::SetPlace(std::size_t place, bool occupied) {
  if (place < _podiumGlows.size())
    if (Platform::GameObject* glow = _podiumGlows[place].Get()) glow->SetActive(occupied);
  if (place < _ships.size())
    if (PartyDisplayShip* ship = _ships[place].Get()) ship->gameObject().SetActive(occupied);
  if (!occupied && place < _nameTags.size())
    if (MenuNametag* tag = _nameTags[place].Get()) tag->gameObject().SetActive(false);
}

void MainMenuPartyShips::Sync() {
  const IPartySystem* party = GameManager::GetPartySystem();
  const auto* cosmetics = GameManager::Get<CosmeticManager>();
  std::vector<PartyMember> members = party ? party->PartyMembers() : std::vector<PartyMember>{};
  const std::string self = party ? party->SelfUserId() : std::string();
  // The local member first, the others after it in the party's order.
  std::stable_partition(members.begin(), members.end(), [&](const PartyMember& m) { return m.UserId == self; });
  std::size_t place = 0;
  for (const PartyMember& member : members) {
    // Members beyond the available places are left out.
    if (place >= static_cast<std::size_t>(_maxPartyMembers)) break;
    const PartyMemberData& data = member.Data;
    // Without a ship or the cosmetics manager the links are skipped, but the member still takes
    // the place, so those after it do not move up.
    if (PartyDisplayShip* ship = place < _ships.size() ? _ships[place].Get() : nullptr; ship && cosmetics) {
      ship->LinkShip(cosmetics->GetVisuals(static_cast<ShipItem::SHIP>(data.ship)));
      ship->LinkTrail(cosmetics->GetVisuals(static_cast<TrailItem::TRAIL>(data.trail)));
      ship->LinkCharacter(cosmetics->GetVisuals(static_cast<CharacterItem::CHARACTER>(data.character)));
    }
    if (member.UserId != self && place < _nameTags.size())
      if (MenuNametag* tag = _nameTags[place].Get()) {
        tag->gameObject().SetActive(true);
        // Built afresh for each member, so one without stats does not inherit those of whoever had
        // this tag before.
        MenuNametag::MenuNametagData tagData;
        tagData.LocalPlayer = false;
        tagData.DisplayName = data.username;
        tagData.AvatarId = data.avatarId;
        tagData.UserId = data.canonicalID;
        if (data.stats) {
          tagData.HasStats = true;
          tagData.Stats.GamesPlayed = data.stats->GamesPlayed;
          tagData.Stats.TotalPlacement = data.stats->TotalPlacement;
        }
        // The data goes in before Refresh, which is called to bring the tag up to date with it.
        tag->Data = tagData;
        tag->Refresh();
      }
    SetPlace(place, true);
    ++place;
  }
  // Outside a party the list is empty: the player's place keeps what it showed.
  for (std::size_t free = std::max<std::size_t>(place, 1); free < static_cast<std::size_t>(_maxPartyMembers); ++free)
    SetPlace(free, false);
}

namespace {
constexpr float kFacingTheView = 155.0f;  // degrees about up
}  // namespace

MainMenuPartyShips& CreateHubPartyShips() {
  Platform::GameObject& root = Platform::GameObject::Create("PartyShips");
  // In front of the menu's view and below it, as the hub shows them.
  root.transform().SetPosition({0.0f, -1.5f, 7.0f});
  root.SetActive(false);  // wakes with its places laid out
  auto& ships = root.AddComponent<MainMenuPartyShips>();
  // The builder describes one party ship, and Awake instantiates it per place. The stand is
  // referenced twice, by the party ship and by its display, so both work on the same turntable.
  ships._templateMenuShip = Platform::Template("PartyDisplayShip", [](Platform::GameObject& made) {
    auto& ship = made.AddComponent<PartyDisplayShip>();
    Platform::GameObject& stand = Platform::GameObject::Create("Stand", made.transform());
    ship.m_spinningModel = &stand.AddComponent<SpinningModel>();
    AddStandTouchArea(*ship.m_spinningModel, made);
    auto& display = Platform::GameObject::Create("Display", made.transform()).AddComponent<MenuDisplayShip>();
    display.ShipStand = ship.m_spinningModel;
    ship.m_displayShip = &display;
  });
  // The index is the place number, so the first spot is the local player's. Offsets are relative
  // to the root: place 3 ends up at (-5.5, -1.5, 10).
  const Platform::Vector3 spots[] = {{0.0f, 0.0f, 0.0f}, {-3.0f, 0.0f, 1.5f}, {3.0f, 0.0f, 1.5f}, {-5.5f, 0.0f, 3.0f}};
  for (int i = 0; i < 4; ++i) {
    Platform::GameObject& place = Platform::GameObject::Create("Place" + std::to_string(i), root.transform());
    place.transform().SetLocalPosition(spots[i]);
    // Nose towards the hub's view, a little to the side, so the ship shows its length.
    place.transform().SetLocalEulerAngles({0.0f, kFacingTheView, 0.0f});
    // The position, glow and tag of a place are appended in the same pass, which keeps their
    // indices equal.
    ships._positions.emplace_back(&place.transform());
    Platform::GameObject& glow = Platform::GameObject::Create("Glow", place.transform());
    glow.AddComponent<Platform::SpriteRenderer>();
    glow.SetActive(false);
    ships._podiumGlows.emplace_back(&glow);
    // The tag hangs from the place, not from the ship, so hiding the ship does not hide it;
    // SetPlace has to switch it separately.
    Platform::GameObject& tagObject = Platform::GameObject::Create("NameTag", place.transform());
    tagObject.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto& tag = tagObject.AddComponent<MenuNametag>();
    tag.m_nameText = &tagObject.AddComponent<Platform::TextMesh>();
    tag.m_icon = &Platform::GameObject::Create("Avatar", tagObject.transform()).AddComponent<Platform::SpriteRenderer>();
    tagObject.SetActive(false);
    ships._nameTags.emplace_back(&tag);
  }
  // Awake reads the positions and the template, so both must be complete before the root is
  // switched on.
  root.SetActive(true);
  return ships;
}

}  // namespace SKV
