#pragma once
// The results screen's small video panel: it plays the race's recent-game video as soon as
// the recorder has written it, writes the recent game's thumbnail from the first frame it
// shows, and offers to keep the video as a saved highlight. The save happens when the
// results are left, not at the press.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/states/IStateManagerListener.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"

namespace Platform {
class RenderTexture;
class VideoPlayer;
namespace UI {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace UI
}  // namespace Platform

namespace SKV {
class ButtonAnimation;
}

namespace SKV::Managers {
class RecordingManager;
class SettingsManager;
class StateManager;
}  // namespace SKV::Managers

namespace SKV::UI {

class HighlightDisplay final : public UIElement, public Managers::IStateManagerListener {
 public:
  static constexpr float RawImageWidth = 350.0f;

  // --- editor settings ---
  Platform::Ref<Platform::VideoPlayer> m_videoPlayer;
  Platform::Ref<Platform::UI::RectTransform> m_containerRectTransform;
  Platform::Ref<ButtonAnimation> m_saveButtonAnimation;
  Platform::Ref<Platform::UI::CanvasGroup> m_canvasGroup;
  Platform::Ref<Platform::UI::Image> m_saveIcon;
  Platform::Color m_savedColor{0.2f, 0.9f, 0.4f, 1.0f};
  Platform::Color m_blockedColor{1.0f, 0.0f, 0.0f, 1.0f};
  float m_saveIconColorLerpSpeed = 10.0f;
  float m_transitionInDelay = 1.0f;
  float m_transitionInDuration = 1.0f;
  float m_backgroundPaddingYOffset = 90.0f;

  ~HighlightDisplay() override;

  // Each showing of the results starts the display afresh for that race.
  void Show(Completed completed = {}) override;
  void Save();
  void OnStateChanged(EnumValue oldState, EnumValue newState) override;

  // The texture's picture as PNG bytes; empty when it holds none.
  static std::vector<std::uint8_t> GetThumbnailFromTexture(Platform::RenderTexture& texture);
  void SaveTexture(Platform::RenderTexture& texture, const std::string& fileName);

  bool VideoIsReady() const noexcept { return m_videoIsReady; }
  bool Saved() const noexcept { return m_saved; }
  const std::string& VideoName() const noexcept { return m_videoName; }
  // Seconds of the video the player decoded; 0 before.
  double VideoLength() const;
  // The panel has slid in and plays its video.
  bool IsShownPlaying() const;

 protected:
  void Update() override;

 private:
  void SetUp();
  void SetupSaveButton();
  void FindVideo();
  void OnPrepared();
  void PlaySequence();
  float HiddenY() const;
  void SetShown(bool shown);

  Managers::RecordingManager* _recordingManager = nullptr;
  Managers::StateManager* _stateManager = nullptr;
  Managers::SettingsManager* _settingsManager = nullptr;
  bool m_saved = false;
  bool m_videoIsReady = false;
  std::string m_videoName;
  std::string _cachedRecentHighlightNameForDeferredSaving;
  bool m_listening = false;
  // The play sequence: 0 idle, 1 first frame shown, 2 paused on it, 3 slid in.
  int m_sequenceStep = 0;
  float m_sequenceWait = 0.0f;
  Platform::EventHandle m_preparedHandle;
  bool m_buttonWired = false;
};

}  // namespace SKV::UI
