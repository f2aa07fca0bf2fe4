/*
 * Plays one or more of a cue's child sounds and gathers what they start in a playback context.
 * PlayInternal applies the repeat and throttle limits and lets the playback type choose elements;
 * PlayElement then hands each one down, so a child cue runs the same path with this cue's context
 * as its parent. The last play time, last index, pick history and list of contexts are shared by
 * all plays of the cue.
 */
#include "kit/audio/SoundCue.hpp"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "kit/audio/SoundClip.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/core/Time.hpp"

namespace Tessarine::Audio {

// The lowest float stands for "never played": with a repeat time added it still lies far below the
// clock, so the first play is not held back.
SoundCue::SoundCue() : m_lastPlayTime(std::numeric_limits<float>::lowest()) {}

float SoundCue::CurrentTime() { return Platform::Time::unscaledTime(); }

void SoundCue::ResetState() { m_lastPlayTime = std::numeric_limits<float>::lowest(); }

bool SoundCue::IsLoopOrContinuous() const {
  return m_playbackType == PlaybackType::PlayAll && m_playbackMode == PlaybackMode::Continuous;
}

void SoundCue::Load() {
  for (const auto& element : m_elements)
    if (element.m_sound) element.m_sound->Load();
}

void SoundCue::Unload() {
  for (const auto& element : m_elements)
    if (element.m_sound) element.m_sound->Unload();
}

std::shared_ptr<SoundPlaybackContext> SoundCue::Play(IAudioSourceProvider* provider,
                                                     const Platform::Vector3& position) {
  // The context stays null when PlayInternal refuses the play, and SoundCueTrigger reads that null
  // as "keep the previous play". Only the root context is initialised here; those of nested cues
  // hang below it.
  std::shared_ptr<SoundPlaybackContext> context;
  PlayInternal(provider, position, context, nullptr, 0.0f);
  if (context) context->Initialise(m_soundProperties);
  return context;
}

void SoundCue::DropFinishedInstances() {
  m_playingInstances.remove_if(
      [](const std::shared_ptr<SoundPlaybackContext>& c) { return !c->IsPlaying(); });
}

void SoundCue::PlayInternal(IAudioSourceProvider* provider, const Platform::Vector3& position,
                            std::shared_ptr<SoundPlaybackContext>& parentContext,
                            const SoundProperties* parentSoundProperties, float delay) {
  if (CurrentTime() < m_lastPlayTime + m_soundProperties.m_minRepeatTime) return;

  const int throttle = m_soundProperties.m_throttle;
  // Finished plays are dropped only when the list looks full. With a limit of 2 and two plays
  // still sounding, DoNotPlay refuses the third, while any other type stops the oldest to make
  // room.
  if (throttle > 0 && static_cast<int>(m_playingInstances.size()) >= throttle) {
    DropFinishedInstances();
    if (static_cast<int>(m_playingInstances.size()) >= throttle) {
      if (m_soundProperties.m_throttleType == ThrottleType::DoNotPlay) return;
      // The local pointer keeps the context alive through StopPlayback once its list entry is
      // gone.
      std::shared_ptr<SoundPlaybackContext> oldest = std::move(m_playingInstances.front());
      m_playingInstances.pop_front();
      oldest->StopPlayback();
    }
  } else if (throttle <= 0) {
    // Unthrottled, nothing else would ever drop a finished play, and the list would grow
    // with every play of the cue for as long as the game runs.
    DropFinishedInstances();
  }

  if (m_elements.empty()) {
    Platform::Console::LogWarning("No elements to play");
    return;
  }

  auto context = std::make_shared<SoundPlaybackContext>(provider);
  switch (m_playbackType) {
    case PlaybackType::Random:
      PlayRandom(provider, position, context, parentSoundProperties, delay);
      break;
    case PlaybackType::Sequential:
      PlaySequential(provider, position, context, parentSoundProperties, delay, false);
      break;
    case PlaybackType::SequentialRepeatLast:
      PlaySequential(provider, position, context, parentSoundProperties, delay, true);
      break;
    case PlaybackType::PlayAll:
      for (const auto& element : m_elements)
        PlayElement(element, provider, position, context, parentSoundProperties, delay);
      break;
  }

  m_playingInstances.push_back(context);
  if (parentContext)
    parentContext->AddChildContext(context);
  else
    parentContext = context;
  // Set last, because PlaySequential measures its reset delay from the previous play's time.
  m_lastPlayTime = CurrentTime();
}

void SoundCue::PlayRandom(IAudioSourceProvider* provider, const Platform::Vector3& position,
                          std::shared_ptr<SoundPlaybackContext>& context, const SoundProperties* parentProps,
                          float delay) {
  const int count = static_cast<int>(m_elements.size());
  const int historyLength = std::max(0, m_randomHistoryLength);
  // A changed length empties the history; -1 matches no element index.
  if (static_cast<int>(m_randomHistory.size()) != historyLength) m_randomHistory.assign(historyLength, -1);
  if (static_cast<int>(m_randomPicks.size()) != count) m_randomPicks.assign(count, 0);

  const auto inHistory = [this](int index) {
    return std::find(m_randomHistory.begin(), m_randomHistory.end(), index) != m_randomHistory.end();
  };
  // Small enough to count twice rather than keep a candidate list.
  int candidates = 0;
  for (int i = 0; i < count; ++i)
    if (!inHistory(i)) ++candidates;
  // When the history covers every element nothing would be left to pick, so it is emptied and all
  // elements take part again.
  const bool everyIndex = candidates == 0;
  if (everyIndex) std::fill(m_randomHistory.begin(), m_randomHistory.end(), -1);
  const auto isCandidate = [&](int index) { return everyIndex || !inHistory(index); };
  // A negative weight in a hand-written asset counts as 0, as the editor would allow no less.
  const auto weight = [this](int index) {
    return std::max(0, m_elements[static_cast<std::size_t>(index)].m_weighting);
  };

  int total = 0;
  for (int i = 0; i < count; ++i)
    if (isCandidate(i)) total += weight(i);

  if (total == 0) {
    Platform::Console::LogWarning("Total weight of all SoundCue elements is 0");
    PlayElement(m_elements[static_cast<std::size_t>(Platform::Random::Range(0, count))], provider, position,
                context, parentProps, delay);
    return;
  }

  // Takes each candidate's weight off the draw until it falls below zero. Weights 1, 3 and 2 total
  // 6; a draw of 3 becomes 2, then -1, and picks index 1. An element of weight 0 cannot be picked
  // here.
  int b = Platform::Random::Range(0, total);
  int chosen = -1;
  for (int i = 0; i < count && chosen < 0; ++i) {
    if (!isCandidate(i)) continue;
    b -= weight(i);
    if (b < 0) chosen = i;
  }
  if (historyLength > 0) {
    m_randomHistory[static_cast<std::size_t>(m_randomHistoryCursor % historyLength)] = chosen;
    ++m_randomHistoryCursor;
  }
  PlayElement(m_elements[static_cast<std::size_t>(chosen)], provider, position, context, parentProps, delay);
}

void SoundCue::PlaySequential(IAudioSourceProvider* provider, const Platform::Vector3& position,
                              std::shared_ptr<SoundPlaybackContext>& context,
                              const SoundProperties* parentProps, float delay, bool repeatLast) {
  const int count = static_cast<int>(m_elements.size());
  int index;
  if (m_sequenceResetDelay > 0.0f && CurrentTime() - m_lastPlayTime > m_sequenceResetDelay) {
    index = 0;
  } else {
    // After index 2 of 3 elements comes 0, or 2 again with repeatLast. The index moves on even
    // when PlayElement then skips the element by chance.
    index = m_lastPlayedIndex + 1;
    if (index >= count) index = repeatLast ? count - 1 : 0;
  }
  // Elements removed since the last play may leave the index past the end.
  index = std::clamp(index, 0, count - 1);
  m_lastPlayedIndex = index;
  PlayElement(m_elements[static_cast<std::size_t>(index)], provider, position, context, parentProps, delay);
}

void SoundCue::PlayElement(const SoundCueElement& element, IAudioSourceProvider* provider,
                           const Platform::Vector3& position, std::shared_ptr<SoundPlaybackContext>& context,
                           const SoundProperties* parentProps, float delay) {
  if (!element.m_sound) return;
  // The test for 0 stands apart because a draw of exactly 0 would otherwise let an element with no
  // chance play.
  if (element.m_chanceToPlay == 0.0f || element.m_chanceToPlay < Platform::Random::value()) return;

  std::optional<SoundProperties> aggregate;
  // Null means nothing is passed down, not even this cue's own settings, which is what an element
  // ignoring its parent gets. Others get this cue's properties, merged with the parent's in a
  // separate object if there is a parent.
  const SoundProperties* childProps = nullptr;
  if (!element.m_ignoreParentProperties) {
    if (!parentProps) {
      childProps = &m_soundProperties;
    } else {
      aggregate.emplace(&m_soundProperties);
      aggregate->InheritProperties(*parentProps);
      childProps = &*aggregate;
    }
  }
  const float startDelay = element.m_delay.GetRandomValue() + delay;
  element.m_sound->PlayInternal(provider, position, context, childProps, startDelay);

  if (IsLoopOrContinuous() && !element.m_sound->IsLoopOrContinuous() && provider) {
    // The aggregate ends with this call while the routine lives on, so the routine gets its own
    // copy.
    std::optional<SoundProperties> retriggerProps;
    if (childProps) retriggerProps = *childProps;
    context->AddRetriggerCoroutine(provider->StartCoroutine(
        ContinuousRetrigger(element, provider, position, context, std::move(retriggerProps), startDelay)));
  }
}

// The element, position and properties are taken by value because the routine outlives the call
// that starts it; the provider is a plain pointer and must outlive the routine.
Platform::Routine SoundCue::ContinuousRetrigger(SoundCueElement element, IAudioSourceProvider* provider,
                                                Platform::Vector3 position,
                                                std::shared_ptr<SoundPlaybackContext> context,
                                                std::optional<SoundProperties> childProps, float startDelay) {
  co_await Platform::WaitForSeconds{startDelay};
  float playTime = 0.0f;
  if (typeid(*element.m_sound) == typeid(SoundClip)) {
    const auto& clip = static_cast<const SoundClip&>(*element.m_sound).m_audioClip;
    if (clip) playTime = clip->length();
  }
  const SoundProperties* props = childProps ? &*childProps : nullptr;
  for (;;) {
    // A start delay of 1 s, a 2 s clip and a drawn delay of 0.5 s put the second play at 3.5 s.
    // The delay is drawn anew each round and is spent here, so the play itself gets 0.
    co_await Platform::WaitForSeconds{playTime + element.m_delay.GetRandomValue()};
    element.m_sound->PlayInternal(provider, position, context, props, 0.0f);
  }
}

}  // namespace Tessarine::Audio
