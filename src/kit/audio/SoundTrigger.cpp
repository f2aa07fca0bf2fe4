/*
 * Turns life-cycle events, button clicks and timed updates into calls of Play and Stop. A play
 * request becomes a routine on m_coroutineRunner, which has to be set before the request arrives;
 * the routine waits out the delay, checks that the trigger is still active and calls the derived
 * PlayInternal. Stop has no delay and goes straight to the derived class.
 */
#include "kit/audio/SoundTrigger.hpp"

#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"

namespace Tessarine::Audio {

void SoundTrigger::PlayAndStopOn(Event event) {
  if (m_playEvent == event) Play();
  if (m_stopEvent == event) Stop();
}

void SoundTrigger::Awake() {
  // Left at 0, the timer would make the first Update play at once instead of after an interval.
  if (m_playEvent == Event::Update) m_playIntervalTimer = m_updatePlayInterval.GetRandomValue();
}

void SoundTrigger::OnEnable() {
  WantUpdates(true);
  PlayAndStopOn(Event::Enable);
}

void SoundTrigger::OnDisable() { PlayAndStopOn(Event::Disable); }

void SoundTrigger::Start() {
  PlayAndStopOn(Event::Start);
  if (m_playEvent != Event::ButtonClick && m_stopEvent != Event::ButtonClick) return;
  auto *button = GetComponent<Platform::UI::Button>();
  if (!button) return;
  m_button = button;
  if (m_playEvent == Event::ButtonClick) m_playClick = button->onClick().Add([this] { Play(); });
  if (m_stopEvent == Event::ButtonClick) m_stopClick = button->onClick().Add([this] { Stop(); });
}

void SoundTrigger::Update() {
  if (!UpdatesWanted()) {
    WantUpdates(false);
    return;
  }
  if (m_playEvent != Event::Update) return;
  if (m_playIntervalTimer > 0.0f) m_playIntervalTimer -= Platform::Time::deltaTime();
  if (m_playIntervalTimer <= 0.0f) {
    Play();
    // Drawn afresh, without carrying over the overshoot, so a long frame causes one play and not
    // several.
    m_playIntervalTimer = m_updatePlayInterval.GetRandomValue();
  }
}

void SoundTrigger::OnDestroy() {
  PlayAndStopOn(Event::Destroy);
  if (Platform::UI::Button *button = m_button.Get()) {
    // The listeners capture this trigger by plain pointer, and the button may outlive it.
    button->onClick().Remove(m_playClick);
    button->onClick().Remove(m_stopClick);
  }
  m_playClick = m_stopClick = {};
  if (Platform::Behaviour *host = m_coroutineRunner.Get(); host && m_playRoutine)
    host->StopCoroutine(m_playRoutine);
  m_playRoutine = {};
}

void SoundTrigger::Play() {
  Platform::Behaviour *host = m_coroutineRunner.Get();
  if (!host) return;
  m_playRoutine = host->StartCoroutine(PlayRoutine());
}

Platform::Routine SoundTrigger::PlayRoutine() {
  // The routine runs on the host and may outlive this trigger: after the wait,
  // only the handle says whether the trigger is still there.
  const Platform::Ref<SoundTrigger> self(this);
  if (m_startDelay > 0.0f) co_await Platform::WaitForSeconds{m_startDelay};
  SoundTrigger *trigger = self.Get();
  if (!trigger || !trigger->isActiveAndEnabled()) co_return;
  // With m_ignoreFirst the first request finds a count of 0 and is silent, but is still counted
  // below, so the second one plays. A request dropped above is not counted.
  if (!trigger->m_ignoreFirst || trigger->m_playCount > 0) trigger->PlayInternal();
  trigger->m_playRoutine = {};
  ++trigger->m_playCount;
  if (trigger->m_destroyGameObjectOnPlay) Destroy(trigger->gameObject());
}

}  // namespace Tessarine::Audio
