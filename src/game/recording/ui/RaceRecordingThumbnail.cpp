/*
 * Fills one tile of the browser from a video's name and folder. AssignVideo switches the tile
 * between its cover and its picture, loads the PNG named after the video and writes the age. The
 * age comes from the MP4's modification time and is checked again when the clock's minute changes.
 * A press passes on whatever video the tile holds at that moment. The texture and its sprite are
 * held together and dropped when the tile is emptied.
 */
#include "game/recording/ui/RaceRecordingThumbnail.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/core/root/GameManager.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "game/recording/RecordingManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/ImageConversion.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

namespace {

namespace fs = std::filesystem;

std::tm LocalTime(std::time_t at) {
  std::tm local{};
  // localtime_r fills the caller's own struct, where localtime would return a shared static one.
  localtime_r(&at, &local);
  return local;
}

// The file's time as the wall clock has it.
std::time_t FileTime(const fs::path& path) {
  std::error_code error;
  const auto written = fs::last_write_time(path, error);
  // An unreadable time gives 0, the Unix epoch, instead of throwing.
  if (error) return 0;
  // The two clocks' offset, taken now: the file clock has no conversion of its own here.
  const auto system = std::chrono::system_clock::now() +
                      std::chrono::duration_cast<std::chrono::system_clock::duration>(written - fs::file_time_type::clock::now());
  return std::chrono::system_clock::to_time_t(system);
}

}  // namespace

// Dividing and truncating gives whole units: 150 seconds is 2 minutes, 10,800 seconds is 3 hours.
// The unit letter is set smaller through rich text tags. An age below zero, from a file stamped
// ahead of the clock, also reads "Just now".
std::string RaceRecordingThumbnail::AgeText(double ageSeconds, const std::tm& created) {
  const std::string size = std::to_string(DateSuffixSize);
  if (ageSeconds < 60.0) return "Just now";
  if (ageSeconds < 3600.0) return std::to_string(static_cast<int>(ageSeconds / 60.0)) + "<size=" + size + "%>M</size> Ago";
  if (ageSeconds < 86400.0) return std::to_string(static_cast<int>(ageSeconds / 3600.0)) + "<size=" + size + "%>H</size> Ago";
  // tm_mon counts from 0 and tm_year from 1900, so 5 March 2024 (month 2, year 124) gives 5/3/24.
  return std::to_string(created.tm_mday) + "/" + std::to_string(created.tm_mon + 1) + "/" +
         std::to_string((created.tm_year + 1900) % 100);
}

void RaceRecordingThumbnail::Start() {
  _recordingManager = GameManager::Get<Managers::RecordingManager>();
  // The flag keeps a repeated Start from adding a second handler, which would raise PressedEvent
  // twice per press.
  if (ButtonAnimation* button = m_button.Get(); button && !m_initButton) {
    button->onClick().Add([this] { PressedEvent.Invoke(m_videoName, m_path, this); });
    m_initButton = true;
  }
}

void RaceRecordingThumbnail::Update() {
  const int minute = LocalTime(std::time(nullptr)).tm_min;
  // m_lastMinute starts at -1, which no clock shows, so the first Update always refreshes the
  // text.
  if (minute != m_lastMinute) UpdateDateText();
  m_lastMinute = minute;
}

void RaceRecordingThumbnail::AssignVideo(const std::string& videoName, const std::string& path) {
  // Assigning the same video again costs no file access; ReloadThumbnail is the way to read a
  // changed picture.
  if (videoName == m_videoName && path == m_path) return;
  m_videoName = videoName;
  m_path = path;
  const bool filled = !videoName.empty();
  if (Platform::GameObject* cover = m_coverObject.Get()) cover->SetActive(!filled);
  if (Platform::GameObject* image = m_buttonImageObject.Get()) image->SetActive(filled);
  if (Platform::UI::Image* icon = m_playIcon.Get()) icon->SetEnabled(filled);
  if (!filled) {
    if (Platform::UI::Image* image = m_thumbnailImage.Get()) image->SetEnabled(false);
    m_texture.reset();
    m_sprite.reset();
    return;
  }
  LoadThumbnail();
  UpdateDateText();
}

void RaceRecordingThumbnail::LoadThumbnail() {
  // AssignVideo can come before Start, so the manager is fetched here too.
  if (!_recordingManager) _recordingManager = GameManager::Get<Managers::RecordingManager>();
  const std::string thumbnails = _recordingManager ? _recordingManager->Config().ThumbnailFolder : "Thumbnails";
  Platform::UI::Image* image = m_thumbnailImage.Get();
  if (!image) return;
  image->SetEnabled(true);
  auto texture = LoadImage((fs::path(m_path) / thumbnails / (m_videoName + ".png")).string());
  if (!texture) return;
  // The sprite this tile made before goes with its texture.
  m_texture = std::move(texture);
  m_sprite = Platform::Sprite::Create(m_texture, Platform::Rect(0.0f, 0.0f, static_cast<float>(m_texture->width()),
                                                                static_cast<float>(m_texture->height())));
  image->SetSprite(m_sprite);
}

void RaceRecordingThumbnail::ReloadThumbnail() {
  if (!m_videoName.empty()) LoadThumbnail();
}

std::shared_ptr<Platform::Texture2D> RaceRecordingThumbnail::LoadImage(const std::string& filepath) {
  std::error_code error;
  if (!fs::is_regular_file(filepath, error)) return nullptr;
  std::ifstream file(filepath, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (auto texture = Platform::ImageConversion::LoadImage(filepath, bytes)) return texture;
  // The blank texture it would have decoded into: the tile shows that.
  Platform::Console::Log("[Thumbnail] Failed to decode the image at " + filepath);
  return std::make_shared<Platform::Texture2D>(filepath, 1, 1);
}

void RaceRecordingThumbnail::UpdateDateText() {
  Platform::UI::Text* text = m_dateText.Get();
  if (!m_showsDateText || m_videoName.empty() || !text) return;
  const fs::path video = fs::path(m_path) / (m_videoName + ".mp4");
  std::error_code error;
  if (!fs::is_regular_file(video, error)) return;
  text->gameObject().SetActive(true);
  const std::time_t created = FileTime(video);
  std::string age = AgeText(std::difftime(std::time(nullptr), created), LocalTime(created));
  if (_recordingManager && _recordingManager->IsHighlightSavedInPersistentObject(m_videoName)) age += " <sprite=0>";
  // The text is set only when it differs, as an hour count or a date stays the same over many
  // minutes.
  if (text->text() != age) text->SetText(age);
}

}  // namespace SKV::UI
