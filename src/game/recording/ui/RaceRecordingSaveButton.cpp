/*
 * Drives the save button's look each frame from the browser's state: active only while a loaded
 * recent game is being watched, ticked and not pressable once the video is saved. Refresh decides
 * whether it pulses; Update animates the pulse or eases it out.
 */
#include "game/recording/ui/RaceRecordingSaveButton.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "game/recording/RecordingManager.hpp"
#include "game/recording/ui/RaceRecordingBrowser.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV::UI {

RaceRecordingSaveButton::~RaceRecordingSaveButton() {
  // The manager is looked up again so that the stored pointer is used only while it is still the
  // current one.
  if (_recordingManager && GameManager::Get<Managers::RecordingManager>() == _recordingManager)
    _recordingManager->RemoveListener(this);
}

void RaceRecordingSaveButton::Init(RaceRecordingBrowser* browser) { _raceRecordingBrowser = browser; }

void RaceRecordingSaveButton::Start() {
  _recordingManager = GameManager::Get<Managers::RecordingManager>();
  if (_recordingManager) _recordingManager->AddListener(this);
  if (const ButtonAnimation* button = m_buttonAnimation.Get()) m_baseScale = button->transform().localScale().x;
}

void RaceRecordingSaveButton::Refresh() {
  const RaceRecordingBrowser* browser = _raceRecordingBrowser.Get();
  // Update keeps using this answer until the next Refresh.
  _isPulsing = browser && !browser->IsSelectedThumbnailVideoSaved();
}

void RaceRecordingSaveButton::Update() {
  const RaceRecordingBrowser* browser = _raceRecordingBrowser.Get();
  ButtonAnimation* button = m_buttonAnimation.Get();
  if (!browser || !button) return;
  button->gameObject().SetActive(browser->IsWatchingRecentHighlight() && browser->HasLoadedVideo());
  const bool saved = browser->IsSelectedThumbnailVideoSaved();
  Platform::Transform& at = button->transform();
  Platform::UI::Image* image = m_buttonImage.Get();
  if (_isPulsing && m_scaleDuration > 0.0f) {
    const float since = Platform::Time::time() - browser->PlayVideoTimeLastPressed();
    // The phase counts from the last tap on a tile: 1.25 s later, a duration of 0.5 gives 0.25 /
    // 0.5 = 0.5 on the curve.
    const float c = m_scaleAnimationCurve.Evaluate(std::fmod(std::max(since, 0.0f), m_scaleDuration) / m_scaleDuration);
    const float scale = m_baseScale + c * m_scaleAmplitude;
    at.SetLocalScale({scale, scale, scale});
    // Curve values of -1 to 1 map to 0 to 1 between white and the pulse colour, so 0 is an even
    // mix.
    if (image)
      image->SetColor(Platform::Color::Lerp(Platform::Color::white, m_pulseColor, std::clamp((c + 1.0f) * 0.5f, 0.0f, 1.0f)));
  } else {
    // The clamp keeps a long frame from overshooting the resting scale and colour.
    const float step = std::clamp(m_stopPulsingSpeed * Platform::Time::deltaTime(), 0.0f, 1.0f);
    at.SetLocalScale(Platform::Vector3::Lerp(at.localScale(), Platform::Vector3::one, step));
    if (image) image->SetColor(Platform::Color::Lerp(image->color(), Platform::Color::white, step));
  }
  if (image) image->SetSprite(saved ? m_tickedIconSprite : m_iconSprite);
  if (Platform::UI::Button* press = button->button()) press->SetInteractable(!saved);
}

}  // namespace SKV::UI
