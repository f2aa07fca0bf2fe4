#pragma once
// A video tile of the recordings browser: the video's thumbnail, a play icon and its age
// ("Just now", minutes, hours, or the date), with a saved mark once it is a highlight.

#include <ctime>
#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class GameObject;
class Sprite;
class Texture2D;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Platform

namespace SKV {
class ButtonAnimation;
}
namespace SKV::Managers {
class RecordingManager;
}

namespace SKV::UI {

class RaceRecordingThumbnail final : public Platform::Behaviour {
 public:
  static constexpr int DateSuffixSize = 75;

  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> m_thumbnailImage;
  Platform::Ref<Platform::UI::Image> m_playIcon;
  Platform::Ref<ButtonAnimation> m_button;
  Platform::Ref<Platform::UI::Text> m_dateText;
  Platform::Ref<Platform::GameObject> m_coverObject;
  Platform::Ref<Platform::GameObject> m_buttonImageObject;
  bool m_showsDateText = true;

  // (video name, folder, tile)
  Platform::Event<const std::string&, const std::string&, RaceRecordingThumbnail*> PressedEvent;

  void AssignVideo(const std::string& videoName, const std::string& path);
  void UpdateDateText();
  void ReloadThumbnail();
  // None when the file is missing; a picture that does not decode still gives its texture.
  static std::shared_ptr<Platform::Texture2D> LoadImage(const std::string& filepath);
  // The age of a video made at `created`, `ageSeconds` ago.
  static std::string AgeText(double ageSeconds, const std::tm& created);

  const std::string& VideoName() const noexcept { return m_videoName; }
  const std::string& Folder() const noexcept { return m_path; }
  const std::shared_ptr<Platform::Texture2D>& thumbnail() const noexcept { return m_texture; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void LoadThumbnail();

  Managers::RecordingManager* _recordingManager = nullptr;
  std::string m_videoName;
  std::string m_path;
  bool m_initButton = false;
  int m_lastMinute = -1;
  std::shared_ptr<Platform::Texture2D> m_texture;
  std::shared_ptr<Platform::Sprite> m_sprite;  // the one this tile made over its texture
};

}  // namespace SKV::UI
