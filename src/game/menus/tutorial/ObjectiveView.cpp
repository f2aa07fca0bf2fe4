/*
 * Drives the goal panel with three timers, for the fade, the counter's emphasis and the tick, each
 * negative while it is not running. Update steps them and then reads the goal's progress; a rise
 * starts the emphasis and reaching the target starts the tick. When the tick is over, the goal is
 * dropped and the panel fades out, and the end of that fade makes the completion call.
 * SetObjective does not touch the panel's alpha, so a new goal needs a Show as well.
 */
#include "game/menus/tutorial/ObjectiveView.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Color.hpp"

namespace SKV::UI {

namespace {
// The tick waits 0.5 s unseen, grows for 0.5 s and stands for another 0.5 s, which puts its end at
// 1.5 s.
constexpr float kTickWait = 0.5f, kTickScale = 0.5f;
constexpr float kTickEnd = kTickWait + kTickScale + kTickWait;
const Platform::Color kEmphasis{0.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

void ObjectiveView::Awake() {
  if (Platform::UI::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
  if (Platform::UI::Image* tick = _tickImage.Get()) tick->gameObject().SetActive(false);
}

std::string ObjectiveView::ObjectiveText() const { return _objectiveText ? _objectiveText->text() : std::string(); }
// As shown: the emphasis marks the new number up.
std::string ObjectiveView::ProgressText() const { return _progressText ? _progressText->GetParsedText() : std::string(); }

// A fade still running ends where it was going, its callback included, before the next.
void ObjectiveView::FinishFade() {
  if (m_fadeTime < 0.0f) return;
  // Marked as ended before the callback runs, so a callback that calls Show or Hide starts a fresh
  // fade and does not finish this one twice.
  m_fadeTime = -1.0f;
  if (Platform::UI::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(m_fadeTo);
  if (Callback done = std::exchange(m_fadeDone, {})) done();
}

void ObjectiveView::Show(Callback onComplete) {
  // If a Hide has come down to alpha 0.4, this drops it to 0 and makes its call, and the new fade
  // climbs from 0.
  FinishFade();
  m_fadeFrom = _canvasGroup ? _canvasGroup->alpha() : 0.0f;
  m_fadeTo = 1.0f;
  m_fadeTime = 0.0f;
  m_fadeDone = std::move(onComplete);
}

void ObjectiveView::Hide(Callback onComplete) {
  FinishFade();
  m_fadeFrom = _canvasGroup ? _canvasGroup->alpha() : 0.0f;
  m_fadeTo = 0.0f;
  m_fadeTime = 0.0f;
  m_fadeDone = std::move(onComplete);
}

// Replaces a goal without making its calls, and a tick under way is cut off. A completion call
// already handed to the fade-out still comes when that fade ends.
void ObjectiveView::SetObjective(const std::string& text, bool showProgress, std::shared_ptr<Objective> objective,
                                 Callback onTicked, Callback onComplete) {
  if (_objectiveText) _objectiveText->SetText(text);
  _showProgress = showProgress;
  _objective = std::move(objective);
  _onTicked = std::move(onTicked);
  _onComplete = std::move(onComplete);
  // Counting starts from 0, so a goal that already stands at 2 is emphasised at its first check.
  _currentProgress = 0;
  _isComplete = false;
  m_tick = -1.0f;
  m_emphasis = -1.0f;
  if (Platform::UI::Image* tick = _tickImage.Get()) tick->gameObject().SetActive(false);
  SetProgressActive(showProgress);
}

void ObjectiveView::SetProgressActive(bool active) {
  Platform::UI::Text* progress = _progressText.Get();
  if (!progress || progress->gameObject().activeSelf() == active) return;
  progress->gameObject().SetActive(active);
}

void ObjectiveView::SetProgress(int progress) {
  _currentProgress = progress;
  if (!_objective) return;
  const std::string number = std::to_string(progress);
  m_progressLabel = number + " / " + std::to_string(_objective->TargetProgress);
  // With 12 of 20 the label is "12 / 20" and the first 2 characters are emphasised.
  m_emphasisedCharacters = number.size();
  ShowProgressLabel();
}

// The counter as it reads, the new number's characters marked up while they are emphasised.
void ObjectiveView::ShowProgressLabel() {
  Platform::UI::Text* progress = _progressText.Get();
  if (!progress) return;
  if (m_emphasis < 0.0f) {
    progress->SetText(m_progressLabel);
    return;
  }
  // Up runs from 0 to 1 in the first 0.25 s and down in the second. At 0.125 s the scale is 1.25,
  // at 0.25 s it peaks at 1.5 in full green, and at 0.375 s it is back to 1.25.
  const float up = std::min(m_emphasis / EmphasisHalf, 1.0f);
  const float down = std::clamp((m_emphasis - EmphasisHalf) / EmphasisHalf, 0.0f, 1.0f);
  const float scale = 1.0f + 0.5f * up - 0.5f * down;
  const Platform::Color colour = Platform::Color::Lerp(Platform::Color::white, kEmphasis, up - down);
  const auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
  char tags[64];
  std::snprintf(tags, sizeof tags, "<size=%ld%%><color=#%02X%02X%02X%02X>", std::lround(scale * 100.0f), channel(colour.r),
                channel(colour.g), channel(colour.b), channel(colour.a));
  const std::size_t marked = std::min(m_emphasisedCharacters, m_progressLabel.size());
  progress->SetText(tags + m_progressLabel.substr(0, marked) + "</color></size>" + m_progressLabel.substr(marked));
}

void ObjectiveView::Update() {
  const float dt = Platform::Time::deltaTime();
  StepFade(dt);
  StepEmphasis(dt);
  StepTick(dt);
  // Comes last, so an emphasis or tick started here is drawn at time 0 and first advanced in the
  // next frame.
  CheckProgress();
}

void ObjectiveView::CheckProgress() {
  if (!_objective || _isComplete) return;
  const int previous = _currentProgress;
  SetProgress(_objective->GetProgress ? _objective->GetProgress() : 0);
  // The label follows a fall too, but just a rise goes further: from 1 to 2 of 3 is emphasised,
  // from 2 to 3 is ticked as well.
  if (_currentProgress <= previous) return;
  if (_showProgress) {
    m_emphasis = 0.0f;
    if (Platform::UI::Text* progress = _progressText.Get()) {
      progress->SetRichText(true);
      progress->transform().SetLocalScale(Platform::Vector3::one);
    }
    ShowProgressLabel();
  }
  if (_currentProgress < _objective->TargetProgress) return;
  // The goal is still held while the tick runs, and this flag keeps later checks from ticking it
  // again.
  _isComplete = true;
  if (Platform::UI::Image* tick = _tickImage.Get()) {
    Platform::UI::Text* at = _showProgress && _progressText ? _progressText.Get() : _objectiveText.Get();
    if (at) tick->transform().SetPosition(at->transform().position());
    tick->transform().SetLocalScale(Platform::Vector3::zero);
    tick->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    tick->gameObject().SetActive(true);
  }
  m_tick = 0.0f;
  if (_onTicked) _onTicked();
}

void ObjectiveView::StepFade(float dt) {
  if (m_fadeTime < 0.0f) return;
  m_fadeTime += dt;
  const float share = std::clamp(m_fadeTime / FadeDuration, 0.0f, 1.0f);
  // Linear: 0.2 s into a Hide from alpha 1 the share is 0.4 and the alpha 0.6.
  if (Platform::UI::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(m_fadeFrom + (m_fadeTo - m_fadeFrom) * share);
  if (share >= 1.0f) FinishFade();
}

// Each character of the new number swells to 1.5 and greens, all together, then comes back
// white; the rest of the counter stays as it is.
void ObjectiveView::StepEmphasis(float dt) {
  if (m_emphasis < 0.0f) return;
  m_emphasis += dt;
  if (m_emphasis >= 2.0f * EmphasisHalf) m_emphasis = -1.0f;
  // Also needed in the frame the emphasis ends, as it then writes the label without markup.
  ShowProgressLabel();
}

void ObjectiveView::StepTick(float dt) {
  if (m_tick < 0.0f) return;
  m_tick += dt;
  if (Platform::UI::Image* tick = _tickImage.Get()) {
    // Stays 0 up to 0.5 s, is 0.5 at 0.75 s and 1 from 1 s on, so the tick keeps its full size
    // until the end.
    const float share = std::clamp((m_tick - kTickWait) / kTickScale, 0.0f, 1.0f);
    const float scale = _tickScaleInCurve.Evaluate(share);
    tick->transform().SetLocalScale({scale, scale, scale});
  }
  if (m_tick < kTickEnd) return;
  m_tick = -1.0f;
  // With the goal gone, CheckProgress does nothing during the fade-out; _isComplete stays true
  // until the next SetObjective.
  _objective.reset();
  Callback complete = std::exchange(_onComplete, {});
  Hide(std::move(complete));
}

}  // namespace SKV::UI
