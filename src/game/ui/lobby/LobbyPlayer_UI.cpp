/*
 * Runs a lobby slot from waiting to filled and back. Reset puts it in the searching state,
 * SetupAsPartySlot can reserve it for an expected party member with a half-faded name and picture,
 * and UpdateVisual fills it with a racer, binds the info button and starts the slide in. Update
 * does the first-time setup, watches whether the expected member is still in the party and counts
 * frames since the last Reset, a count UpdateVisual uses to choose between an animated and an
 * instant switch. LateUpdate carries out the slide and places the model. A despawn of the slot's
 * ship leads back to Reset.
 */
#include "game/ui/lobby/LobbyPlayer_UI.hpp"

#include <cmath>
#include <string>

#include "game/core/player/PlayerStatsHandler.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/framework/RichTextEscape.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

using namespace Platform::Tweening;
using Platform::Vector3;

namespace {

constexpr const char* kSearching = "Searching...";
constexpr float kRingTime = 0.25f;

const Managers::INetworkManager* Network() {
  return GameManager::Get<Managers::INetworkManager>();
}
bool PrivateSession() {
  const auto* network = Network();
  return network && network->IsPrivateSession();
}

// A character's garage picture, or none; a value from another device may name no character.
std::shared_ptr<Platform::Sprite> CharacterPicture(std::int32_t character) {
  if (character < 0 || character >= static_cast<std::int32_t>(CharacterItem::CHARACTER::TOTAL_CHARACTERS)) return nullptr;
  const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  const auto item = cosmetics ? cosmetics->GetItemDefinition(static_cast<CharacterItem::CHARACTER>(character)) : nullptr;
  return item ? item->render : nullptr;
}

void SetAlpha(Platform::UI::Text& text, float alpha) {
  Platform::Color colour = text.color();
  colour.a = alpha;
  text.SetColor(colour);
}

}  // namespace

Platform::Event<NetworkedShip*>& LobbyPlayer_UI::OnSlotUnreserved() {
  static Platform::Event<NetworkedShip*> event;
  return event;
}

Vector3 LobbyPlayer_UI::ModelPosition(const Platform::Camera& camera, int index, int maxPlayers, float safeAreaWidth,
                                      float screenHeight) {
  // With a 60 degree field of view h is 400 * tan(30) = 231; a 1920 wide safe area on a 1080 high
  // screen gives w = 0.8 * 231 * 1.78 = 328. Six slots then stand from -328 to 328 in steps of
  // 131, so index 1 is at -197, and they sit 0.225 * 231 = 52 below the view's centre.
  const float h = 400.0f * std::tan(camera.fieldOfView() * 0.5f * Platform::Mathf::Deg2Rad);
  const float w = screenHeight > 0.0f ? 0.8f * h * safeAreaWidth / screenHeight : 0.0f;
  const float across = maxPlayers > 1 ? -w + 2.0f * w * static_cast<float>(index) / static_cast<float>(maxPlayers - 1)
                                      : 0.0f;
  const Platform::Transform& view = camera.transform();
  return view.position() + view.forward() * 400.0f + view.right() * across - view.up() * (0.225f * h);
}

void LobbyPlayer_UI::OnEnable() {
  // The handler holds a Ref, not a bare pointer, and compares network ids, so it acts for this
  // slot's own ship and does nothing once the slot is gone.
  const Platform::Ref<LobbyPlayer_UI> self(this);
  m_despawned = NetworkedShip::onPlayerDespawned().Add([self](int networkId) {
    LobbyPlayer_UI* slot = self.Get();
    if (slot && slot->player_UIs.ship && slot->player_UIs.ship->NetID() == networkId) slot->Reset();
  });
}

void LobbyPlayer_UI::OnDisable() { NetworkedShip::onPlayerDespawned().Remove(m_despawned); }

void LobbyPlayer_UI::OnDestroy() {
  if (m_loadingRing) Tween::Kill(m_loadingRing.Get());
  NetworkedShip::onPlayerDespawned().Remove(m_despawned);
}

void LobbyPlayer_UI::ShowSearching(float alpha) {
  if (Platform::UI::Text* name = player_UIs.playerName.Get()) {
    name->SetText(kSearching);
    SetAlpha(*name, alpha);
  }
}

void LobbyPlayer_UI::SetColours(const Platform::Color& colour) {
  if (player_UIs.background) player_UIs.background->SetColor(colour);
  if (player_UIs.backgroundFade) player_UIs.backgroundFade->SetColor(colour);
}

void LobbyPlayer_UI::Reset() {
  // A private session slides the slot out rather than showing a search, and returns before the
  // ring, button, ship and picture are touched.
  if (PrivateSession()) {
    HideVisuals();
    m_loadedPlayer = false;
    return;
  }
  if (!m_isPartySlot) {
    ShowSearching(1.0f);
  } else if (Platform::UI::Text* name = player_UIs.playerName.Get()) {
    // A party slot keeps the name it shows, faded, since it goes on waiting for the same person;
    // m_isPartySlot and the presence are left as they are.
    SetAlpha(*name, 0.5f);
  }
  if (Platform::Transform* ring = m_loadingRing.Get()) {
    ring->gameObject().SetActive(true);
    ring->SetLocalScale(Vector3::zero);
    DOScale(*ring, 1.0f, kRingTime).SetEase(Ease::Flash);
  }
  if (Platform::UI::Button* info = player_UIs.infoButton.Get()) {
    info->gameObject().SetActive(false);
    info->transform().SetLocalScale(Vector3::zero);
  }
  player_UIs.ship = nullptr;
  if (player_UIs.playerImage) player_UIs.playerImage->SetSprite(m_defaultPlayerImageSprite);
  player_UIs.isNotSignedIn = false;
  m_hasPlayedAudio = false;
  m_loadedPlayer = false;
  m_framesSinceLastReset = 0;
}

void LobbyPlayer_UI::HideVisuals() {
  Platform::Console::Log("[Entry] Hide entry");
  // A slot that has not yet been displayed jumps to its hidden place first; one on screen slides
  // out from where it stands.
  if (!m_hasBeenDisplayed)
    if (Platform::UI::RectTransform* rect = player_UIs.parentRect.Get()) rect->SetAnchoredPosition3D(m_resetPosition);
  StartSlide(true);
}

// Sets the direction and restarts the clock but not the position, so a slide that turns round
// midway goes on from the present x.
void LobbyPlayer_UI::StartSlide(bool out) {
  m_animating = true;
  m_animateOut = out;
  m_slideInProgress = 0.0f;
}

void LobbyPlayer_UI::Update() {
  // Done on the first Update, so a name or position given to the slot before then is replaced.
  if (!m_started) {
    m_started = true;
    ShowSearching(1.0f);
    if (Platform::UI::RectTransform* rect = player_UIs.parentRect.Get()) rect->SetAnchoredPosition3D(m_resetPosition);
    Reset();
  }
  UpdateIsPartySlot();
  ++m_framesSinceLastReset;
}

void LobbyPlayer_UI::UpdateIsPartySlot() {
  // Slots without a presence are left alone, such as one set up for a player who is not signed in
  // or one marked by SetupPlayerInfoButton.
  if (!m_isPartySlot || !player_UIs.nakamaPresence) return;
  const IPartySystem* party = GameManager::GetPartySystem();
  const std::string& expected = player_UIs.nakamaPresence->UserId;
  bool present = false;
  if (party)
    for (const PartyPresence& presence : party->Presences()) present = present || presence.UserId == expected;
  if (present) return;
  m_isPartySlot = false;
  // expected refers to the string inside the presence, so the presence is dropped after the search
  // has finished with it.
  player_UIs.nakamaPresence.reset();
  SetColours(player_UIs.defaultColor);
  if (!player_UIs.ship) ShowSearching(1.0f);
}

void LobbyPlayer_UI::LateUpdate() {
  if (PrivateSession() && m_hasBeenDisplayed && !player_UIs.ship) Reset();
  if (m_debugReset) {
    m_debugReset = false;
    Reset();
  }
  PlaceModel();
  if (m_animating) {
    m_slideInProgress += Platform::Time::deltaTime();
    const float share = m_slideInDuration > 0.0f ? m_slideInProgress / m_slideInDuration : 1.0f;
    Platform::UI::RectTransform* rect = player_UIs.parentRect.Get();
    if (share <= 1.0f) {
      if (rect) {
        const float x = rect->anchoredPosition().x;
        const float goal = m_animateOut ? kSlotOut : kSlotIn;
        // The curve sets how much of the remaining gap is closed this frame, not the position
        // itself: from -750 with a curve value of 0.5 the slot goes to -750 + 780 * 0.5 = -360,
        // and the next frame starts from there.
        rect->SetAnchoredPosition({x + (goal - x) * player_UIs.slideInCurve.Evaluate(share), 0.0f});
      }
    } else {
      m_animating = false;
      if (!m_animateOut) m_hasBeenDisplayed = true;
    }
  }
  if (Platform::UI::Image* image = player_UIs.playerImage.Get()) {
    Platform::Transform& t = image->transform();
    const Vector3 scale = t.localScale();
    if (scale.x != 1.0f) t.SetLocalScale({1.0f, scale.y, scale.z});
    const NetworkedShip* ship = player_UIs.ship.Get();
    // The avatar may arrive after UpdateVisual ran, so the ship is looked at again here and its
    // sprite put in once it differs from the one shown.
    if (ship && ship->QlarcAvatar && image->sprite() != ship->QlarcAvatar)
      image->SetSprite(std::const_pointer_cast<Platform::Sprite>(ship->QlarcAvatar));
  }
}

void LobbyPlayer_UI::PlaceModel() {
  Platform::Transform* model = m_model.Get();
  const Platform::Camera* camera = player_UIs.shipCamera.Get();
  if (!model || !camera || m_index < 0) return;
  const auto* network = Network();
  const int maxPlayers = network ? network->MaxPlayerCount() : 6;
  const Platform::Rect safe = Platform::Screen::safeArea();
  model->SetPosition(ModelPosition(*camera, m_index, maxPlayers, safe.width,
                                   static_cast<float>(Platform::Screen::height())));
  // Facing the camera, tilted towards it, turning once every 10 s.
  const Platform::Transform& view = camera->transform();
  // 36 degrees a second: at 12.5 s the product is 450, which wraps to 90.
  const float spin = std::fmod(Platform::Time::time() * 36.0f, 360.0f);
  // The spin is innermost, about the model's own upright axis; the tilt and the facing are then
  // applied to the spinning model, so the axis itself stays still to the viewer.
  model->SetRotation(Platform::Quaternion::LookRotation(-view.forward(), view.up()) *
                     Platform::Quaternion::Euler(30.0f, 0.0f, 0.0f) * Platform::Quaternion::Euler(0.0f, spin, 0.0f));
}

void LobbyPlayer_UI::UpdateVisual(NetworkedShip* ship, int index) {
  Platform::Console::Log("[Entry] Update visual");
  // Stored even when there is no ship, since PlaceModel needs the index to stand the model in the
  // row.
  m_index = index;
  if (!ship) return;
  player_UIs.ship = ship;
  if (player_UIs.playerName) {
    player_UIs.playerName->SetText(UI::EscapeRichText(ship->MyName));
    SetAlpha(*player_UIs.playerName, 1.0f);
  }
  SetupPlayerInfoButton(*ship);
  if (Platform::UI::Image* image = player_UIs.playerImage.Get()) {
    // White at full alpha undoes the half fade left by ShowPartyPicture.
    image->SetColor(Platform::Color::white);
    if (ship->QlarcAvatar) image->SetSprite(std::const_pointer_cast<Platform::Sprite>(ship->QlarcAvatar));
  }
  // The flag holds until a Reset outside a private session clears it, so refreshing the same racer
  // is silent.
  if (!m_hasPlayedAudio) {
    m_hasPlayedAudio = true;
    if (auto* audio = GameManager::Get<Managers::IAudioManager>())
      audio->PlaySound(ESoundName::ui_Lobby_RacerFound, Vector3::zero);
  }
  Platform::Console::Log("[Entry] Set animating to true");
  StartSlide(false);
  m_loadedPlayer = true;

  Platform::UI::Button* info = player_UIs.infoButton.Get();
  Platform::Transform* ring = m_loadingRing.Get();
  // A slot that has waited more than three updates swaps ring for button with animation, 0.25 s
  // for each; one filled right after a Reset switches at once.
  if (m_framesSinceLastReset > 3) {
    if (ring) {
      Tween::Kill(ring);
      // The ring or button may be destroyed during the shrink, so the callback holds Refs and
      // tests both. The button starts growing after the ring is off.
      const Platform::Ref<Platform::Transform> ringRef(*ring);
      const Platform::Ref<Platform::UI::Button> infoRef(info);
      DOScale(*ring, 0.0f, kRingTime).SetEase(Ease::Flash).OnComplete([ringRef, infoRef] {
        if (ringRef) ringRef->gameObject().SetActive(false);
        if (!infoRef) return;
        infoRef->gameObject().SetActive(true);
        DOScale(infoRef->transform(), 1.0f, kRingTime).SetEase(Ease::OutBack);
      });
    }
  } else {
    if (ring) ring->gameObject().SetActive(false);
    if (info) {
      info->gameObject().SetActive(true);
      info->transform().SetLocalScale(Vector3::one);
    }
  }
}

void LobbyPlayer_UI::SetupPlayerInfoButton(NetworkedShip& ship) {
  Platform::UI::Button* button = player_UIs.infoButton.Get();
  if (!button) return;
  button->onClick().Clear();
  UI::PlayerInfoPopupData data;
  data.Stats = Managers::PlayerStatsHandler::PublicStats::ConvertFromIntArray(
      std::vector<std::int32_t>(ship.Stats.begin(), ship.Stats.end()));
  data.DisplayName = ship.MyName;
  data.AvatarId = ship.QlarcAvatarID;
  data.IsBot = ship.IsBot;
  if (!ship.IsBot) {
    const auto* ships = GameManager::Get<Managers::ShipManager>();
    const IPartySystem* party = GameManager::GetPartySystem();
    const auto* friends = GameManager::Get<Managers::IFriendManager>();
    data.CanonicalId = ship.UserID;
    data.IsLocalPlayer = ships && ships->m_playerShip.Get() == &ship;
    data.IsPartyMember = player_UIs.isNotSignedIn || (party && party->IsPartyMember(ship.UserID));
    data.IsFriend = friends && friends->IsFriend(ship.UserID);
    SetColours(data.IsPartyMember ? player_UIs.highlightColor : player_UIs.defaultColor);
    if (data.IsPartyMember) m_isPartySlot = true;
  }
  // The handler holds its own copy of data, so the popup works after the ship is gone but shows
  // stats and friend state as they were at this call.
  button->onClick().Add([data] {
    if (auto* ui = GameManager::Get<Managers::UIManager>()) ui->ConfigureAndShowPlayerInfo(data);
  });
}

void LobbyPlayer_UI::SetupAsPartySlot(bool isPartySlot, const std::optional<PartyPresence>& expectedPresence,
                                      bool notSignedIn) {
  if (!player_UIs.playerName || !player_UIs.parentRect) {
    Platform::Console::Log("[LobbyList] Missing Reference");
    return;
  }
  const std::string presence = expectedPresence ? expectedPresence->UserId : std::string();
  if (!isPartySlot) {
    Platform::Console::Log("[LobbyList] SetupAsPartySlot to false " + std::string("False ") + presence);
    SetColours(player_UIs.defaultColor);
    player_UIs.nakamaPresence.reset();
    m_isPartySlot = false;
    ShowSearching(1.0f);
    return;
  }
  Platform::Console::Log("[LobbyList] SetupAsPartySlot to true " + std::string("True ") + presence);
  if (expectedPresence || notSignedIn) {
    // Placed at once with no slide, and marked as displayed so that a later HideVisuals slides
    // from here instead of jumping out first.
    player_UIs.parentRect->SetAnchoredPosition({kSlotIn, 0.0f});
    SetColours(player_UIs.highlightColor);
    m_hasBeenDisplayed = true;
  }
  player_UIs.isNotSignedIn = notSignedIn;
  if (notSignedIn) {
    if (auto* profile = GameManager::Get<Managers::ProfileManager>()) {
      ShowPartyPicture(CharacterPicture(static_cast<std::int32_t>(profile->GetEquippedCosmetics().Character)));
      player_UIs.playerName->SetText(UI::EscapeRichText(profile->DisplayName()));
      SetAlpha(*player_UIs.playerName, 0.5f);
    }
  } else if (expectedPresence) {
    player_UIs.nakamaPresence = expectedPresence;
    PartyMemberData member;
    const IPartySystem* party = GameManager::GetPartySystem();
    if (party && party->TryGetMember(expectedPresence->UserId, member)) {
      player_UIs.playerName->SetText(UI::EscapeRichText(member.username));
      ShowPartyPicture(CharacterPicture(member.character));
    } else {
      Platform::Console::Log("[Party] No valid player data");
      // The presence is kept though the party has no data for the member, so the slot still waits
      // for them under a neutral name.
      player_UIs.playerName->SetText("Party Member");
    }
    SetAlpha(*player_UIs.playerName, 0.5f);
  }
  m_isPartySlot = true;
}

void LobbyPlayer_UI::ShowPartyPicture(std::shared_ptr<Platform::Sprite> picture) {
  Platform::UI::Image* image = player_UIs.playerImage.Get();
  // Without a picture the present one and its alpha stay untouched.
  if (!image || !picture) return;
  image->SetSprite(std::move(picture));
  Platform::Color colour = image->color();
  colour.a = 0.5f;
  image->SetColor(colour);
}

}  // namespace SKV
