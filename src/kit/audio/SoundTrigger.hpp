#pragma once
// SoundTrigger: the component through which scenes and game code start and stop the
// package's sounds and music. It plays on one of a fixed set of life-cycle events (or when
// Play is called), after an optional delay that waits on a host routine, and stops on
// another event (or when Stop is called).
//
// The host is the scene's audio manager for sound triggers and its music player for music
// triggers, taken again each time the trigger is enabled: a delay outlives the trigger's own
// deactivation, and the play is dropped then. Without a host, play requests do nothing.
//
// With this engine a trigger is no longer active and enabled while it is being disabled or
// destroyed, so plays requested by the Disable and Destroy events are always dropped.

#include "kit/audio/RangedFloat.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"

namespace Platform::UI {
class Button;
}

namespace Tessarine::Audio {

class SoundTrigger : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(Event, int, (None, 0), (Start, 1), (Destroy, 2), (ButtonClick, 3), (Enable, 4),
                      (Disable, 5), (Update, 8));

  // --- editor settings ---
  Event m_playEvent = Event::None;
  Event m_stopEvent = Event::None;
  bool m_destroyGameObjectOnPlay = false;    // once the play routine has handled a request
  bool m_ignoreFirst = false;                // the first play request plays nothing
  Common::RangedFloat m_updatePlayInterval;  // with the Update event: seconds between plays
  float m_startDelay = 0.0f;                 // seconds between a play request and the play

  // Requests a play: at once without a delay, else after it on the host.
  virtual void Play();
  virtual void Stop() = 0;

  int PlayCount() const noexcept { return m_playCount; }
  bool HasPendingPlay() const { return m_playRoutine.IsRunning(); }
  Platform::Behaviour* CoroutineRunner() const noexcept { return m_coroutineRunner.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  // Whether Update has work: a trigger that plays on the Update event. One without leaves the
  // frame's calls until it is enabled again (headless races hold hundreds of idle triggers).
  virtual bool UpdatesWanted() const { return m_playEvent == Event::Update; }
  virtual void PlayInternal() = 0;
  void OnDestroy() final;

  Platform::Ref<Platform::Behaviour> m_coroutineRunner;

 private:
  Platform::Routine PlayRoutine();
  void PlayAndStopOn(Event event);

  Platform::Ref<Platform::UI::Button> m_button;
  Platform::EventHandle m_playClick;
  Platform::EventHandle m_stopClick;
  int m_playCount = 0;
  Platform::RoutineHandle m_playRoutine;
  float m_playIntervalTimer = 0.0f;
};

}  // namespace Tessarine::Audio
