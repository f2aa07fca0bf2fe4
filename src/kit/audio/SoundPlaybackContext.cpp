/*
 * Runs one play of a sound as a tree of contexts. A context drives its own engine sources and
 * passes stops and volume on to its children; pitch and position stay with its own sources. The
 * volume of a source is a product: the context's m_volume times the percentage handed down, which
 * Fade moves between 0 and 1 frame by frame. The provider hosts the fades, and StopPlayback ends
 * in StopSources, either directly or at the end of a fade-out. A context must already be held by a
 * shared pointer before a source is added or a fade starts, because both call shared_from_this.
 */
#include "kit/audio/SoundPlaybackContext.hpp"

#include <algorithm>

#include "kit/audio/OwnedAudioSource.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Tessarine::Audio {

SoundPlaybackContext::SoundPlaybackContext(IAudioSourceProvider* audioSourceProvider)
    : m_audioProvider(audioSourceProvider) {}

void SoundPlaybackContext::Initialise(const SoundProperties& property) {
  m_properties = property;
  m_fadeOutTime = property.m_fadeOutTime;
  m_volume = property.m_volume.GetRandomValue();
  IAudioSourceProvider* provider = AudioProvider();
  // Two fade-ins would both write m_volumePercentage, and the older one, on finishing, would clear
  // the handle of the newer.
  if (provider && m_fadeInCoroutine) provider->StopCoroutine(m_fadeInCoroutine);
  m_fadeInCoroutine.reset();
  if (property.m_fadeInTime > 0.0f && provider)
    m_fadeInCoroutine = provider->StartCoroutine(Fade(property.m_fadeInTime, true));
}

void SoundPlaybackContext::AddSource(OwnedAudioSource& source) {
  // The source gets a shared reference to this context, while the list below holds a plain
  // pointer. RemoveSource must therefore run before the source goes away.
  source.AddOwnership(shared_from_this());
  m_sources.push_back(&source);
}

void SoundPlaybackContext::RemoveSource(OwnedAudioSource& source) {
  auto it = std::find(m_sources.begin(), m_sources.end(), &source);
  if (it != m_sources.end()) m_sources.erase(it);
}

void SoundPlaybackContext::AddChildContext(std::shared_ptr<SoundPlaybackContext> childContext) {
  if (childContext) m_children.push_back(std::move(childContext));
}

void SoundPlaybackContext::AddRetriggerCoroutine(std::shared_ptr<Common::ICoroutineWrapper> wrapper) {
  if (wrapper) m_continuousRetriggerCoroutines.push_back(std::move(wrapper));
}

bool SoundPlaybackContext::IsPlaying() const {
  // The list itself is the test, so a continuous cue counts as playing in the silence between two
  // retriggers.
  if (!m_continuousRetriggerCoroutines.empty()) return true;
  for (const OwnedAudioSource* source : m_sources)
    if (const Platform::AudioSource* engineSource = source->Source();
        engineSource && engineSource->isPlaying())
      return true;
  for (const auto& child : m_children)
    if (child->IsPlaying()) return true;
  return false;
}

void SoundPlaybackContext::StopPlayback() {
  IAudioSourceProvider* provider = AudioProvider();
  // The fade-in goes first, since it would raise the percentage in the same frames in which the
  // fade-out lowers it.
  if (provider && m_fadeInCoroutine) {
    provider->StopCoroutine(m_fadeInCoroutine);
    m_fadeInCoroutine.reset();
  }
  if (provider && m_fadeOutTime > 0.0f) {
    provider->StartCoroutine(Fade(m_fadeOutTime, false));
    return;
  }
  StopSources();
}

void SoundPlaybackContext::StopSources() {
  for (OwnedAudioSource* source : m_sources)
    if (Platform::AudioSource* engineSource = source->Source()) engineSource->Stop();
  // A child with a fade-out time of its own may still be sounding when this returns.
  for (const auto& child : m_children) child->StopPlayback();
  if (IAudioSourceProvider* provider = AudioProvider())
    for (const auto& routine : m_continuousRetriggerCoroutines) provider->StopCoroutine(routine);
  m_continuousRetriggerCoroutines.clear();
}

void SoundPlaybackContext::SetVolume(float volume) {
  m_volume = volume;
  UpdateVolumePercentage(1.0f);
}

void SoundPlaybackContext::UpdateVolumePercentage(float parentVolumePercent) {
  // With m_volume 0.5 and a parent at 0.8, own sources get 0.4; a child whose m_volume is 0.5 is
  // handed that 0.4 and sets 0.2.
  const float volume = m_volume * parentVolumePercent;
  for (OwnedAudioSource* source : m_sources)
    if (Platform::AudioSource* engineSource = source->Source()) engineSource->SetVolume(volume);
  for (const auto& child : m_children) child->UpdateVolumePercentage(volume);
}

void SoundPlaybackContext::SetPitch(float pitch) {
  for (OwnedAudioSource* source : m_sources)
    if (Platform::AudioSource* engineSource = source->Source()) engineSource->SetPitch(pitch);
}

void SoundPlaybackContext::UpdatePosition(const Platform::Vector3& newPosition) {
  for (OwnedAudioSource* source : m_sources) source->UpdatePosition(newPosition);
}

void SoundPlaybackContext::UpdatePosition(const Platform::Transform& emitter) {
  // Setting a source's object to where it already is would still derive its local position
  // through the parent's inverse, each frame that the parent moved.
  std::optional<Platform::Vector3> position;
  for (OwnedAudioSource* source : m_sources) {
    const Platform::AudioSource* engineSource = source->Source();
    if (!engineSource || &engineSource->transform() == &emitter) continue;
    // Read at most once per call, and not at all when no source has to move.
    if (!position) position = emitter.position();
    source->UpdatePosition(*position);
  }
}

Platform::Routine SoundPlaybackContext::Fade(float fadeTime, bool fadeIn) {
  // Held by the routine: a context whose callers let go still finishes its fade.
  const auto self = shared_from_this();
  const float end = fadeIn ? 1.0f : 0.0f;
  // A fade-in of 2 seconds gives 0.5 per second, so a frame of 0.1 s adds 0.05. A time of 0 gives
  // rate 0, which skips the loop and goes straight to the end value.
  const float rate = fadeTime > 0.0f ? (fadeIn ? 1.0f : -1.0f) / fadeTime : 0.0f;
  if (fadeIn) {
    m_volumePercentage = 0.0f;
    UpdateVolumePercentage(0.0f);
  }
  // A fade-out goes down from wherever the volume stands, so a stop during a fade-in does
  // not jump back up first.
  while (rate != 0.0f && (fadeIn ? m_volumePercentage < end : m_volumePercentage > end)) {
    co_await Platform::WaitForNextFrame{};
    // The clamp keeps a long frame from overshooting the end of the fade.
    m_volumePercentage = std::clamp(m_volumePercentage + Platform::Time::deltaTime() * rate, 0.0f, 1.0f);
    UpdateVolumePercentage(m_volumePercentage);
  }
  m_volumePercentage = end;
  UpdateVolumePercentage(end);
  // Clearing the handle makes IsFadingIn false; a fade-out instead carries out the stop that
  // StopPlayback put off.
  if (fadeIn)
    m_fadeInCoroutine.reset();
  else
    StopSources();
}

}  // namespace Tessarine::Audio
