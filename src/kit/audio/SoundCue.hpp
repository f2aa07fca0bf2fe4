#pragma once
// SoundCue: a choice among child sounds (clips, music cues or other cues): weighted random
// with a history of recent picks to avoid, sequential (wrapping, or holding the last), or
// all at once, optionally retriggered back to back. It refuses to repeat within its minimum
// repeat time and can limit how many of its plays sound at once.

#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "kit/audio/ISound.hpp"
#include "kit/audio/RangedFloat.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Tessarine::Audio {

class SoundCue : public ISound {
 public:
  AERORIG_NESTED_ENUM(PlaybackType, int, (Random, 0), (Sequential, 1), (SequentialRepeatLast, 2),
                      (PlayAll, 3));
  AERORIG_NESTED_ENUM(PlaybackMode, int, (Step, 0), (Continuous, 1));

  struct SoundCueElement {
    std::shared_ptr<ISound> m_sound;
    int m_weighting = 1;          // relative weight in random playback
    float m_chanceToPlay = 1.0f;  // chance that the element really plays when chosen
    bool m_ignoreParentProperties = false;
    Common::RangedFloat m_delay;  // seconds before the element starts
  };

  SoundCue();

  // --- editor settings ---
  SoundProperties m_soundProperties;
  PlaybackType m_playbackType = PlaybackType::Random;
  // Recent picks that random playback avoids; keep it below the element count minus 1.
  int m_randomHistoryLength = 0;
  // Seconds without a play after which a sequence restarts; 0 or less never restarts.
  float m_sequenceResetDelay = 0.0f;
  PlaybackMode m_playbackMode = PlaybackMode::Step;
  std::vector<SoundCueElement> m_elements;

  std::shared_ptr<SoundPlaybackContext> Play(IAudioSourceProvider* provider,
                                             const Platform::Vector3& position) override;
  void Load() override;
  void Unload() override;
  void PlayInternal(IAudioSourceProvider* provider, const Platform::Vector3& position,
                    std::shared_ptr<SoundPlaybackContext>& parentContext,
                    const SoundProperties* parentSoundProperties, float delay) override;
  bool IsLoopOrContinuous() const override;
  bool PlaysIn3DSpace() const override { return m_soundProperties.m_spatialBlend > 0.0f; }

  // Forgets the last play time, so the next play is never too soon.
  void ResetState();
  float LastPlayTime() const noexcept { return m_lastPlayTime; }
  // The engine's unscaled time: the time scale does not slow a cue's timing.
  static float CurrentTime();

  // --- run-time state, read by tests ---
  int LastPlayedIndex() const noexcept { return m_lastPlayedIndex; }
  const std::vector<int>& RandomHistory() const noexcept { return m_randomHistory; }
  std::size_t PlayingInstanceCount() const noexcept { return m_playingInstances.size(); }

 private:
  void PlayRandom(IAudioSourceProvider* provider, const Platform::Vector3& position,
                  std::shared_ptr<SoundPlaybackContext>& context, const SoundProperties* parentProps,
                  float delay);
  void PlaySequential(IAudioSourceProvider* provider, const Platform::Vector3& position,
                      std::shared_ptr<SoundPlaybackContext>& context, const SoundProperties* parentProps,
                      float delay, bool repeatLast);
  void PlayElement(const SoundCueElement& element, IAudioSourceProvider* provider,
                   const Platform::Vector3& position, std::shared_ptr<SoundPlaybackContext>& context,
                   const SoundProperties* parentProps, float delay);
  static Platform::Routine ContinuousRetrigger(SoundCueElement element, IAudioSourceProvider* provider,
                                               Platform::Vector3 position,
                                               std::shared_ptr<SoundPlaybackContext> context,
                                               std::optional<SoundProperties> childProps, float startDelay);
  void DropFinishedInstances();

  float m_lastPlayTime;
  int m_lastPlayedIndex = -1;
  std::vector<int> m_randomPicks;
  std::vector<int> m_randomHistory;
  int m_randomHistoryCursor = 0;
  std::list<std::shared_ptr<SoundPlaybackContext>> m_playingInstances;  // oldest first
};

}  // namespace Tessarine::Audio
