/*
 * Runs the results panel from a poll in Update: FindVideo waits for the recorder's file and
 * prepares it, OnPrepared sizes the texture and panel, and PlaySequence then takes the thumbnail,
 * waits and slides the panel in. SetUp returns this chain to its start, with m_videoIsReady ending
 * the search and m_sequenceStep saying how far the sequence has come. Saving is split in two: Save
 * remembers the name and registers as a state listener, and OnStateChanged does the work when the
 * level-complete state is left.
 */
#include "game/recording/ui/HighlightDisplay.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/recording/RecordingManager.hpp"
#include "game/recording/ui/RaceRecordingBrowser.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/rendering/pictures/PictureImage.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "platform/engine/video/VideoPlayer.hpp"

namespace SKV::UI {

namespace {

using Managers::RecordingManager;
using Managers::SettingsManager;
namespace fs = std::filesystem;

std::string PlayerAddress(const fs::path& path) { return "file://" + path.string(); }

}  // namespace

HighlightDisplay::~HighlightDisplay() {
  // The manager pointer was stored by SetUp, so it is compared with the current one first; a
  // manager that has since been replaced is not called.
  if (m_listening && GameManager::StateManager() == _stateManager && _stateManager) _stateManager->RemoveListener(this);
}

void HighlightDisplay::Show(Completed completed) {
  UIElement::Show(std::move(completed));
  SetUp();
}

void HighlightDisplay::SetUp() {
  gameObject().SetActive(true);
  m_videoIsReady = false;
  m_sequenceStep = 0;
  m_videoName.clear();
  if (Platform::VideoPlayer* player = m_videoPlayer.Get()) {
    // Drops the handler of an earlier showing, so a preparation still under way from that race
    // cannot start this one's sequence.
    player->prepareCompleted().Remove(m_preparedHandle);
    player->Stop();
  }
  _recordingManager = GameManager::Get<RecordingManager>();
  _stateManager = GameManager::StateManager();
  _settingsManager = GameManager::Get<SettingsManager>();
  // Shown to a player who raced, with the recording setting on; hidden until its video is.
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  const NetworkedShip* ship = ships ? ships->GetPlayerShip() : nullptr;
  const bool recording =
      _settingsManager && _settingsManager->QuerySettingByFlag(SettingsManager::ESettingFlags::HighlightRecordingEnabled);
  // A missing player ship passes this test as well. The panel is switched off when the setting is
  // off or when the ship is marked as a spectator that didn't race.
  if (recording && (!ship || !ship->SpectatorDidntRace)) {
    // Hidden through the canvas group and not by deactivating the object, because Update has to
    // keep running to look for the video.
    SetShown(false);
    SetupSaveButton();
    m_videoIsReady = false;
    return;
  }
  gameObject().SetActive(false);
}

void HighlightDisplay::SetShown(bool shown) {
  if (!m_canvasGroup) return;
  m_canvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
  m_canvasGroup->SetInteractable(shown);
  m_canvasGroup->SetBlocksRaycasts(shown);
}

void HighlightDisplay::SetupSaveButton() {
  // The flag keeps a second showing from adding the callback again, which would call Save twice
  // for one press.
  if (ButtonAnimation* button = m_saveButtonAnimation.Get(); button && !m_buttonWired) {
    button->onClick().Add([this] { Save(); });
    m_buttonWired = true;
  }
  if (Platform::UI::Image* icon = m_saveIcon.Get())
    icon->SetColor(_recordingManager && _recordingManager->CanSaveHighlight() ? Platform::Color(1, 1, 1, 1) : m_blockedColor);
  m_saved = false;
}

void HighlightDisplay::Update() {
  if (!m_videoIsReady) FindVideo();
  PlaySequence();
  if (!m_saved || !m_saveIcon) return;
  Platform::UI::Image& icon = *m_saveIcon.Get();
  if (icon.color() == m_savedColor) return;
  // Moves the colour by a share of what is left, so the change slows as it nears the target. At
  // speed 10 and a frame of 0.016 s the share is 0.16, taking red from 1.0 to 0.872 on the way to
  // 0.2. The clamp stops a long frame from overshooting: 0.2 s would give 2 and is cut to 1.
  const float t = std::clamp(m_saveIconColorLerpSpeed * Platform::Time::deltaTime(), 0.0f, 1.0f);
  const Platform::Color c = icon.color();
  icon.SetColor(Platform::Color(c.r + (m_savedColor.r - c.r) * t, c.g + (m_savedColor.g - c.g) * t,
                                c.b + (m_savedColor.b - c.b) * t, c.a + (m_savedColor.a - c.a) * t));
}

// Called each frame until m_videoIsReady is set. Every early return leaves that flag false, so a
// missing name, file or player just means another try.
void HighlightDisplay::FindVideo() {
  if (!_recordingManager) return;
  // Not written yet: try again next frame.
  const std::optional<std::string>& name = _recordingManager->MostRecentHighlightFileName();
  if (!name || name->empty()) return;
  const fs::path path = RecordingManager::PersistentDataPath() / _recordingManager->Config().RecentGamesFolder / (*name + ".mp4");
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    Platform::Console::Log("[HighlightDisplay] No file exists at videoPath: " + path.string());
    return;
  }
  Platform::VideoPlayer* player = m_videoPlayer.Get();
  if (!player) return;
  // Set when the file is found, before the player has prepared it, so the next Update doesn't
  // start a second preparation.
  m_videoIsReady = true;
  m_videoName = *name;
  const std::string address = PlayerAddress(path);
  Platform::Console::Log("[HighlightDisplay] Found file at: " + address);
  player->SetUrl(address);
  m_preparedHandle = player->prepareCompleted().Add([this](Platform::VideoPlayer& prepared) {
    // The handler removes itself, so it serves one preparation.
    prepared.prepareCompleted().Remove(m_preparedHandle);
    OnPrepared();
  });
  player->Prepare();
}

// The resting height above the visible place, far enough to clear the panel and its padding. A
// panel 196.875 high with the default padding of 90 gives 286.875; y 0 is the shown position.
float HighlightDisplay::HiddenY() const {
  const Platform::UI::RectTransform* panel = m_containerRectTransform.Get();
  return (panel ? panel->sizeDelta().y : 0.0f) + m_backgroundPaddingYOffset;
}

void HighlightDisplay::OnPrepared() {
  Platform::VideoPlayer* player = m_videoPlayer.Get();
  if (!player) return;
  // The texture at the video's size, the panel at its aspect above its place, shown.
  auto texture = player->targetTexture();
  if (!texture) {
    texture = std::make_shared<Platform::RenderTexture>(player->width(), player->height(), "HighlightDisplay");
    if (auto* picture = player->gameObject().GetComponent<Platform::UI::RawImage>()) picture->SetTexture(texture);
  }
  // Released before the size changes and created again after, since the same texture is reused for
  // later videos that may have other dimensions.
  texture->Release();
  texture->SetWidth(player->width());
  texture->SetHeight(player->height());
  texture->Create();
  player->SetTargetTexture(texture);
  if (Platform::UI::RectTransform* panel = m_containerRectTransform.Get()) {
    // Keeps the width at 350 and derives the height from the video: 1920 by 1080 gives 350 * 1080
    // / 1920 = 196.875. The check avoids dividing by a zero width.
    const float height = player->width() > 0 ? RawImageWidth * static_cast<float>(player->height()) / player->width() : 0.0f;
    panel->SetSizeDelta({RawImageWidth, height});
    // Has to follow SetSizeDelta, because HiddenY reads the height just set.
    panel->SetAnchoredPosition({panel->anchoredPosition().x, HiddenY()});
  }
  SetShown(true);
  player->Play();
  m_sequenceStep = 1;
}

// Advances at most one step per frame. Steps 0 and 3 need nothing, OnPrepared moves 0 to 1, and
// the rest happens here.
void HighlightDisplay::PlaySequence() {
  Platform::VideoPlayer* player = m_videoPlayer.Get();
  if (!player || m_sequenceStep == 0 || m_sequenceStep == 3) return;
  if (m_sequenceStep == 1) {
    // One frame later: pause on the picture shown and keep it as the thumbnail.
    player->Pause();
    if (player->targetTexture()) SaveTexture(*player->targetTexture(), m_videoName);
    m_sequenceStep = 2;
    m_sequenceWait = m_transitionInDelay;
    return;
  }
  // Counts down from the delay set on pausing. With a delay of 1.0 and frames of 0.25 s, the
  // fourth frame reaches 0 and lets the sequence go on.
  m_sequenceWait -= Platform::Time::deltaTime();
  if (m_sequenceWait > 0.0f) return;
  // Playing again, the panel slides in.
  player->Play();
  if (Platform::UI::RectTransform* panel = m_containerRectTransform.Get())
    Platform::Tweening::DOAnchorPos(*panel, {panel->anchoredPosition().x, 0.0f}, m_transitionInDuration)
        .SetEase(Platform::Tweening::Ease::OutCubic);
  // Marks the start of the slide, not its end, which is why IsShownPlaying also looks at the
  // panel's position.
  m_sequenceStep = 3;
}

std::vector<std::uint8_t> HighlightDisplay::GetThumbnailFromTexture(Platform::RenderTexture& texture) {
  std::vector<std::uint8_t> png;
  if (!texture.IsCreated() || texture.width() < 1 || texture.height() < 1) return png;
  Platform::PictureImage image(texture.width(), texture.height());
  std::uint8_t* data = image.data();
  if (!data) return png;
  // Opaque RGB, rows from the top in the file.
  for (int y = 0; y < texture.height(); ++y) {
    // Flips the picture vertically: in a texture 4 rows high, y 0 goes to row 3 and y 3 to row 0.
    // The stride is used instead of width * 4, as rows may be padded.
    std::uint8_t* row = data + static_cast<std::ptrdiff_t>(texture.height() - 1 - y) * image.stride();
    for (int x = 0; x < texture.width(); ++x) {
      const Platform::Color32 c = texture.GetPixel(x, y);
      // The image takes its bytes as blue, green, red, alpha, four to a pixel, so pixel 2 starts
      // at byte 8. Alpha is forced to 255 whatever the texture holds.
      row[x * 4 + 0] = c.b;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.r;
      row[x * 4 + 3] = 255;
    }
  }
  // The pixels were written directly through data(), so the image is told of the change before it
  // is encoded.
  image.MarkDirty();
  image.EncodePng(png);
  return png;
}

void HighlightDisplay::SaveTexture(Platform::RenderTexture& texture, const std::string& fileName) {
  if (!_recordingManager || fileName.empty()) return;
  const std::vector<std::uint8_t> png = GetThumbnailFromTexture(texture);
  // Returns before the file is opened, because opening truncates it and would wipe a thumbnail
  // already there.
  if (png.empty()) return;
  const RecordingConfig& config = _recordingManager->Config();
  const fs::path path = RecordingManager::PersistentDataPath() / config.RecentGamesFolder / config.ThumbnailFolder / (fileName + ".png");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void HighlightDisplay::Save() {
  if (m_saved || !_recordingManager) return;
  // The name is fixed at the press, so the later save takes the video offered then, even if the
  // recorder reports another by that time.
  _cachedRecentHighlightNameForDeferredSaving = _recordingManager->MostRecentHighlightFileName().value_or("");
  if (_cachedRecentHighlightNameForDeferredSaving.empty()) return;
  if (_recordingManager->CanSaveHighlight()) {
    // Registering once is enough: m_listening keeps a further Save from adding this object to the
    // manager again.
    if (_stateManager && !m_listening) {
      _stateManager->AddListener(this);
      m_listening = true;
    }
    // Blocks further presses and lets Update start fading the icon to the saved colour. When there
    // is no room it stays false, so the player can press again.
    m_saved = true;
  } else {
    RaceRecordingBrowser::ShowCantSavePopup();
  }
  // The panel slides out either way.
  if (Platform::UI::RectTransform* panel = m_containerRectTransform.Get())
    Platform::Tweening::DOAnchorPos(*panel, {panel->anchoredPosition().x, HiddenY()}, m_transitionInDuration)
        .SetEase(Platform::Tweening::Ease::OutCubic);
}

void HighlightDisplay::OnStateChanged(EnumValue oldState, EnumValue newState) {
  // Acts on leaving LevelComplete, whatever the new state is. Room is checked again because it may
  // have changed since the press.
  if (!(oldState == EGameplayState::LevelComplete) || !_recordingManager || !_recordingManager->CanSaveHighlight()) return;
  _recordingManager->SaveHighlight(_cachedRecentHighlightNameForDeferredSaving);
  if (_stateManager) _stateManager->RemoveListener(this);
  m_listening = false;
}

double HighlightDisplay::VideoLength() const {
  const Platform::VideoPlayer* player = m_videoPlayer.Get();
  return player ? player->length() : 0.0;
}

bool HighlightDisplay::IsShownPlaying() const {
  const Platform::VideoPlayer* player = m_videoPlayer.Get();
  const Platform::UI::RectTransform* panel = m_containerRectTransform.Get();
  // The half-unit tolerance accepts a slide that ended a rounding error away from 0.
  return m_sequenceStep == 3 && player && player->isPlaying() && panel && std::fabs(panel->anchoredPosition().y) < 0.5f &&
         gameObject().activeInHierarchy();
}

}  // namespace SKV::UI
