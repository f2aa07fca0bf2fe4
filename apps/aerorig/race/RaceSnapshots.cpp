#include "race/RaceSnapshots.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "game/core/managers/ICameraManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GarageState.hpp"
#include "game/menus/display/GarageVisualizer.hpp"
#include "game/menus/display/MenuDisplayShip.hpp"
#include "game/menus/garage/GarageScreen.hpp"
#include "game/menus/qr/SharingPopup.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Image.hpp"
#include "game/presentation/effects/ShipModel_Menu.hpp"
#include "game/recording/ui/HighlightDisplay.hpp"
#include "game/ui/results/LeaderboardUI.hpp"
#include "game/ui/results/LevelCompleteScreen.hpp"
#include "game/ui/results/NewLeaderboardElement.hpp"
#include "game/ui/results/PlacementScreen.hpp"
#include "game/ui/results/Podium.hpp"
#include "game/ui/results/SeasonPassToastUI.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/challenges/inbox/ui/InboxScreen.hpp"
#include "quillarc/voice/overlay/VoiceChatOverlay.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassXpSource.hpp"
#include "quillarc/seasonpass/ui/SeasonPassScreenUI.hpp"

namespace Aerorig {

namespace {

template <typename T>
const T* Showing() {
  const T* screen = Platform::Object::FindFirstObjectOfType<T>();
  return screen && screen->IsVisible() ? screen : nullptr;
}

// The placement screen's moment is when it shows the place, a moment after it opens.
bool PlacementShown() {
  const auto* screen = Showing<SKV::UI::PlacementScreen>();
  const Platform::UI::Text* place = screen ? screen->placementText.Get() : nullptr;
  return place && place->gameObject().activeInHierarchy() && !place->text().empty();
}

// The results screen's is when its table has a row.
bool ResultsShown() {
  const auto* screen = Showing<SKV::UI::LevelCompleteScreen>();
  const SKV::UI::LeaderboardUI* board = screen ? screen->Leaderboard() : nullptr;
  if (!board) return false;
  for (const auto& row : board->Rows())
    if (const auto* shown = row.Get(); shown && shown->gameObject().activeInHierarchy()) return true;
  return false;
}

// The podium's camera once a ship stands on it; the podium frames the interface camera.
const Platform::Camera* PodiumCamera() {
  const auto* podium = Platform::Object::FindFirstObjectOfType<SKV::UI::Podium>();
  if (!podium) return nullptr;
  bool ship = false;
  for (const auto& model : podium->ShipModels())
    if (const Platform::GameObject* made = model.Get(); made && made->activeInHierarchy()) ship = true;
  const auto* cameras = SKV::GameManager::Get<SKV::Managers::ICameraManager>();
  const Platform::Camera* camera = cameras ? cameras->GetUICamera() : nullptr;
  return ship && camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

// The garage's moment is once its cover has cleared, the tiles of its tab stand in their grid
// and its stand shows a ship: the place the stand is seen from, or null before then.
const Platform::Transform* GarageView() {
  const auto* screen = Showing<SKV::UI::GarageScreen>();
  SKV::States::GarageState* state = screen ? screen->GetGarageState() : nullptr;
  const Platform::GameObject* left = screen ? screen->_leftSideContainer.Get() : nullptr;
  if (!state || !state->IsReadyToShow() || !left || !left->activeInHierarchy()) return nullptr;
  if (const auto* cover = SKV::GameManager::Get<SKV::Managers::ITransitionManager>(); cover && cover->IsTransitioning())
    return nullptr;
  const Platform::Transform* grid = nullptr;
  switch (state->CurrentGarage().Value()) {
    case SKV::States::GarageType::Character: grid = screen->_characterContainer.Get(); break;
    case SKV::States::GarageType::Ship: grid = screen->_shipContainer.Get(); break;
    case SKV::States::GarageType::Trail: grid = screen->_trailContainer.Get(); break;
    case SKV::States::GarageType::Emote: grid = screen->_emoteContainer.Get(); break;
  }
  if (!grid || !grid->gameObject().activeInHierarchy() || grid->childCount() == 0) return nullptr;
  const auto* stand = Platform::Object::FindFirstObjectOfType<SKV::GarageVisualizer>();
  const SKV::MenuDisplayShip* display = stand ? stand->GetMenuDisplayShip() : nullptr;
  const SKV::ShipModel_Menu* ship = display ? display->ShipModel() : nullptr;
  if (!ship || !ship->gameObject().activeInHierarchy()) return nullptr;
  return stand->transform().Find(SKV::kGarageViewName);
}

// The voice chat overlay's moment is once it shows whole on the screen (the screen it hangs on
// may still be sliding in), with a row for someone in the call besides the player.
const SKV::UI::SharingPopup* SharingPopupOpen() {
  const auto* popup = Platform::Object::FindFirstObjectOfType<SKV::UI::SharingPopup>();
  return popup && popup->IsVisible() && popup->gameObject().activeInHierarchy() ? popup : nullptr;
}

// The sharing popup's once it has grown to its size with a code in it, alone: the popup it was
// opened from has gone.
bool QrCodeShown(const SKV::UI::SharingPopup& popup) {
  const Platform::UI::Image* code = popup._imgQRCode.Get();
  const Platform::Sprite* sprite = code ? code->sprite().get() : nullptr;
  if (!sprite || !sprite->texture() || !code->gameObject().activeInHierarchy() || popup.transform().localScale().x < 0.999f)
    return false;
  for (const SKV::UI::UIPopupBase* other : Platform::Object::FindObjectsOfType<SKV::UI::UIPopupBase>())
    if (other != &popup && other->gameObject().activeInHierarchy()) return false;
  return true;
}

bool VoiceShown() {
  auto* overlay = Platform::Object::FindFirstObjectOfType<Quillarc::UI::VoiceChat::VoiceChatOverlay>();
  if (!overlay || !overlay->gameObject().activeInHierarchy() || !overlay->_panel) return false;
  const bool others = std::any_of(overlay->Rows().begin(), overlay->Rows().end(), [](const auto* row) {
    return row && !row->IsLocalParticipant() && row->gameObject().activeInHierarchy();
  });
  Platform::UI::Canvas* canvas = overlay->GetComponent<Platform::UI::Canvas>();
  Platform::UI::Canvas* screen = canvas ? &canvas->rootCanvas() : nullptr;
  if (!others || !screen) return false;
  std::array<Platform::Vector3, 4> panel{}, whole{};
  overlay->_panel->GetWorldCorners(panel);
  Platform::UI::RectTransform::Of(screen->gameObject()).GetWorldCorners(whole);
  return std::all_of(panel.begin(), panel.end(), [&](const Platform::Vector3& corner) {
    return corner.x >= whole[0].x && corner.x <= whole[2].x && corner.y >= whole[0].y && corner.y <= whole[2].y;
  });
}

// The season pass screen's moment is once it is open and settled: its track filled and its
// bar, after whatever its queued triggers played, on the pass's experience.
bool SeasonPassScreenSettled() {
  const Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  if (!screens || !screens->IsScreenActive(Quillarc::ScreenType::SeasonPassScreen)) return false;
  const auto* screen = Platform::Object::FindFirstObjectOfType<Quillarc::UI::SeasonPass::SeasonPassScreenUI>();
  if (!screen || !screen->IsInitialised() || screen->IsAnimating() || screen->IsHidden()) return false;
  auto system = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::SeasonPass::ISeasonPassSystemV2>();
  const auto pass = system ? system->CurrentSeasonPass() : nullptr;
  auto* source = Quillarc::DataSources::SeasonPass::SeasonPassDataSource::Instance();
  auto* xp = source ? source->GetXpSource() : nullptr;
  return pass && xp && xp->CurrentLevel.GetTypedValue() == pass->CurrentLevel() &&
         xp->CurrentLevelXp.GetTypedValue() == pass->CurrentXP() - pass->GetTotalXpForLevel(pass->CurrentLevel());
}

const Platform::Camera* InterfaceCamera() {
  const auto* cameras = SKV::GameManager::Get<SKV::Managers::ICameraManager>();
  const Platform::Camera* camera = cameras ? cameras->GetUICamera() : nullptr;
  return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

// The results' highlight, once its panel has slid in and plays the race's video.
bool HighlightPlaying() {
  const auto* display = Platform::Object::FindFirstObjectOfType<SKV::UI::HighlightDisplay>();
  return display && display->IsShownPlaying();
}

// The experience toast's, once its banner has come to rest over the results.
bool ToastAtRest() {
  const auto* toast = Platform::Object::FindFirstObjectOfType<SKV::UI::SeasonPassToastUI>();
  return toast && toast->IsShownAtRest();
}

// The inbox's moment is when a post shows in its view (its subject and some of its text)
// beside the list, whose cards show their subjects from their first frame on.
bool InboxPostShown() {
  const auto* screen = Platform::Object::FindFirstObjectOfType<Quillarc::UI::Inbox::InboxPopupScreen>();
  if (!screen || !screen->gameObject().activeInHierarchy() || !screen->ContentShown()) return false;
  const Platform::Transform* body = screen->_bodyContainer.Get();
  const auto cards = screen->Cards();
  return body && body->childCount() > 1 && std::all_of(cards.begin(), cards.end(), [](const Quillarc::InboxMessageCard* card) {
           const Platform::UI::Text* subject = card->_subjectLabel.Get();
           return subject && !subject->text().empty();
         });
}

}  // namespace

std::unique_ptr<RaceSnapshots> RaceSnapshots::Open(const std::filesystem::path& folder, float every,
                                                   std::string& error) {
  std::error_code failure;
  if (std::filesystem::exists(folder, failure) && !std::filesystem::is_directory(folder, failure)) {
    error = folder.string() + " is not a folder";
    return nullptr;
  }
  std::filesystem::create_directory(folder, failure);
  if (failure) {
    error = "cannot make the folder " + folder.string() + ": " + failure.message();
    return nullptr;
  }
  // Asked before the race rather than found out at its first picture.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "cannot write into " + folder.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<RaceSnapshots>(new RaceSnapshots(folder, every));
}

// Nothing to see yet is no failure: the picture waits for a camera.
bool RaceSnapshots::Write(const char* moment) {
  const Platform::PictureImage* picture = m_picture.Draw();
  return !picture || Write(*picture, moment);
}

bool RaceSnapshots::Write(const Platform::PictureImage& picture, const char* moment) {
  char name[64];
  std::snprintf(name, sizeof name, "frame-%04d%s%s.png", m_count + 1, moment ? "-" : "", moment ? moment : "");
  if (!picture.WritePng(m_folder / name, &m_error)) return false;
  ++m_count;
  return true;
}

std::unique_ptr<RaceSnapshots> RaceSnapshots::Open(const SnapshotsRequest& request, const char* command,
                                                   bool& failed) {
  failed = false;
  if (request.folder.empty()) return nullptr;
  std::string error;
  auto snapshots = Open(request.folder, request.every, error);
  if (!snapshots) {
    std::fprintf(stderr, "%s: %s\n", command, error.c_str());
    failed = true;
  }
  return snapshots;
}

bool RaceSnapshots::AfterFrame() {
  if (!m_error.empty()) return false;
  const float now = Platform::Time::time();
  if (now + 1e-4f >= m_next) {
    const int before = m_count;
    if (!Write(nullptr)) return false;
    // The next one is due a whole period after this one; a late first picture (waiting for
    // something to see) does not make the ones after it bunch up.
    if (m_count != before) m_next = now + m_every;
  }
  const bool placement = PlacementShown();
  if (placement && !m_placementSeen && !Write("placement")) return false;
  m_placementSeen = placement;
  const bool results = ResultsShown();
  if (results && !m_resultsSeen && !Write("results")) return false;
  m_resultsSeen = results;
  const Platform::Camera* podium = PodiumCamera();
  if (podium && !m_podiumSeen && !Write(m_picture.Draw(*podium), "podium")) return false;
  m_podiumSeen = podium != nullptr;
  const Platform::Transform* garage = GarageView();
  if (garage && !m_garageSeen && !Write(m_picture.Draw(*garage), "garage")) return false;
  m_garageSeen = garage != nullptr;
  // Once an opening.
  if (const SKV::UI::SharingPopup* sharing = SharingPopupOpen(); !sharing) {
    m_qrCodeSeen = false;
  } else if (!m_qrCodeSeen && QrCodeShown(*sharing)) {
    if (!Write("qrcode")) return false;
    m_qrCodeSeen = true;
  }
  const bool voice = VoiceShown();
  if (voice && !m_voiceSeen && !Write("voice")) return false;
  m_voiceSeen = voice;
  // Each opening of the season pass once it has settled, each toast once it rests.
  const Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  if (!screens || !screens->IsScreenActive(Quillarc::ScreenType::SeasonPassScreen)) {
    m_seasonPassSeen = false;
  } else if (const Platform::Camera* interface = InterfaceCamera(); !m_seasonPassSeen && interface && SeasonPassScreenSettled()) {
    if (!Write(m_picture.Draw(*interface), "seasonpass")) return false;
    m_seasonPassSeen = true;
  }
  const bool highlight = HighlightPlaying();
  if (highlight && !m_highlightSeen && !Write("highlight")) return false;
  m_highlightSeen = highlight;
  const bool toast = ToastAtRest();
  if (toast && !m_toastSeen && !Write("toast")) return false;
  m_toastSeen = toast;
  const bool inbox = InboxPostShown();
  if (inbox && !m_inboxSeen && !Write("inbox")) return false;
  m_inboxSeen = inbox;
  return true;
}

bool ReportSnapshots(const RaceSnapshots& snapshots, const char* command) {
  if (!snapshots.error().empty()) {
    std::fprintf(stderr, "%s: pictures stopped after %d: %s\n", command, snapshots.written(), snapshots.error().c_str());
    return false;
  }
  std::printf("pictures: %d in %s\n", snapshots.written(), snapshots.folder().c_str());
  return true;
}

}  // namespace Aerorig
