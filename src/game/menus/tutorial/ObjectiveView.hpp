#pragma once
// The tutorial HUD's goal panel: the goal's text, a "{0} / {1}" counter whose number's
// characters swell green when it grows, and a tick when the goal is reached, after which the panel fades away. From the
// goal reached to its completion call takes 2 s: 1.5 s of tick, 0.5 s of fade.

#include <functional>
#include <memory>
#include <string>

#include "game/menus/tutorial/Objective.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

class ObjectiveView : public Platform::Behaviour {
 public:
  using Callback = std::function<void()>;
  static constexpr float FadeDuration = 0.5f;
  static constexpr float EmphasisHalf = 0.25f;

  // --- editor settings ---
  Platform::Ref<Platform::UI::CanvasGroup> _canvasGroup;
  Platform::Ref<Platform::UI::Text> _objectiveText, _progressText;
  Platform::Ref<Platform::UI::Image> _tickImage;
  Platform::AnimationCurve _tickScaleInCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  void Show(Callback onComplete = {});
  void Hide(Callback onComplete = {});
  void SetObjective(const std::string& text, bool showProgress, std::shared_ptr<Objective> objective,
                    Callback onTicked = {}, Callback onComplete = {});
  void SetProgressActive(bool active);
  void SetProgress(int progress);
  // Reads the goal's progress now, as every frame does: an end that comes between two frames
  // (the race's finish, which leaves the state before the panel's next frame) still ticks it.
  void CheckProgress();

  bool HasObjective() const noexcept { return static_cast<bool>(_objective); }
  bool IsComplete() const noexcept { return _isComplete; }
  int CurrentProgress() const noexcept { return _currentProgress; }
  // The progress text grows and greens while it is emphasised.
  bool Emphasising() const noexcept { return m_emphasis >= 0.0f; }
  bool Ticking() const noexcept { return m_tick >= 0.0f; }
  std::string ObjectiveText() const;
  std::string ProgressText() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void FinishFade();
  void StepFade(float dt);
  void StepEmphasis(float dt);
  void StepTick(float dt);
  void ShowProgressLabel();

  bool _showProgress = false;
  std::shared_ptr<Objective> _objective;
  Callback _onTicked, _onComplete;
  int _currentProgress = 0;
  bool _isComplete = false;
  // The running fade: its start and goal alpha, its time, and what it calls at its end.
  float m_fadeFrom = 0.0f, m_fadeTo = 0.0f, m_fadeTime = -1.0f;
  Callback m_fadeDone;
  float m_emphasis = -1.0f;  // time into the counter's emphasis, -1 when none
  std::string m_progressLabel;            // "{0} / {1}" as it reads
  std::size_t m_emphasisedCharacters = 0;  // the number's characters at its start
  float m_tick = -1.0f;      // time into the tick, -1 when none
};

}  // namespace SKV::UI
