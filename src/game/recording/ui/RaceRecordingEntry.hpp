#pragma once
// One saved highlight's row in the recordings browser: its tile, its name to edit, and its
// delete and share buttons.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class InputField;
}
namespace SKV {
class ButtonAnimation;
}

namespace SKV::UI {

class RaceRecordingBrowser;
class RaceRecordingThumbnail;

class RaceRecordingEntry final : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<RaceRecordingThumbnail> m_thumbnail;
  Platform::Ref<Platform::UI::InputField> m_name;
  Platform::Ref<ButtonAnimation> m_deleteButton;
  Platform::Ref<ButtonAnimation> m_shareButton;

  bool m_upToDate = false;

  void Init(RaceRecordingBrowser& browser);
  void AssignRecording(const std::string& name);
  void RenameFiles(const std::string& newName);
  // The track part of a recent game's name, "-" as spaces; a name without "_" stays whole.
  static std::string FormatRecentHighlightName(const std::string& name);

  const std::string& RecordingName() const noexcept { return m_recordingName; }
  const std::string& ShownName() const noexcept { return m_mapName; }

 protected:
  void Update() override;

 private:
  RaceRecordingBrowser* m_browser = nullptr;
  bool m_initThumbnail = false;
  std::string m_recordingName;
  std::string m_mapName;
};

}  // namespace SKV::UI
