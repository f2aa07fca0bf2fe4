#pragma once
// The recordings browser's save button while a recent game plays: it pulses from the tap on
// the tile until the video is saved, then shows its ticked icon and takes no more presses.

#include <memory>

#include "game/recording/IRecordingManagerListener.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"

namespace Platform {
class Sprite;
namespace UI {
class Image;
}
}  // namespace Platform

namespace SKV {
class ButtonAnimation;
}

namespace SKV::Managers {
class RecordingManager;
}

namespace SKV::UI {

class RaceRecordingBrowser;

class RaceRecordingSaveButton final : public Platform::Behaviour, public Managers::IRecordingManagerListener {
 public:
  // --- editor settings ---
  Platform::AnimationCurve m_scaleAnimationCurve;  // over one pulse, from -1 to 1
  float m_scaleDuration = 2.5f;
  float m_scaleAmplitude = 0.5f;
  Platform::Color m_pulseColor = Platform::Color::white;
  float m_stopPulsingSpeed = 2.5f;
  Platform::Ref<ButtonAnimation> m_buttonAnimation;
  Platform::Ref<Platform::UI::Image> m_buttonImage;
  std::shared_ptr<Platform::Sprite> m_iconSprite;
  std::shared_ptr<Platform::Sprite> m_tickedIconSprite;

  ~RaceRecordingSaveButton() override;

  void Init(RaceRecordingBrowser* browser);
  // Pulses while the selected video is not saved.
  void Refresh();
  bool IsPulsing() const noexcept { return _isPulsing; }

  void OnHighlightSaved() override { Refresh(); }
  void OnRecentGameCompiled() override {}

 protected:
  void Start() override;
  void OnEnable() override { Refresh(); }
  void Update() override;

 private:
  Managers::RecordingManager* _recordingManager = nullptr;
  Platform::Ref<RaceRecordingBrowser> _raceRecordingBrowser;
  float m_baseScale = 1.0f;
  bool _isPulsing = false;
};

}  // namespace SKV::UI
